#pragma once

#include "dataset/DataSource.h"
#include "dataset/Query.h"
#include "dataset/TableCursor.h"

#include <QObject>
#include <memory>

namespace torvel {

class ProductionDataModule;
class QueryResultModel;

// The data module's cursors for equipment and pictures, resource groups, work centers and departments.
// Members are named as the screens and the guard table know them.
class ResourceData : public QObject {
    Q_OBJECT
public:
    explicit ResourceData(ProductionDataModule& module);
    ~ResourceData() override;
    void open();

    TableCursor* EquipmentTable;
    DataSource* EquipmentDS;
    TableCursor* PictureTable;
    DataSource* PictureSource;
    TableCursor* CapacityResourceGroupsTable;
    DataSource* CapacityResourceGroupsDS;
    TableCursor* WorkCenterTable;
    DataSource* WorkCenterDS;
    TableCursor* DepartmentTable;
    DataSource* DepartmentDS;

    // The machines of the current resource group and work center. Their text
    // is set on every move of the group or center (see MachineListLoader);
    // they stay closed until then. The result models are what the grids show.
    std::unique_ptr<Query> ResourceListQuery;
    QueryResultModel* ResourceListQueryDS;
    std::unique_ptr<Query> WCMachineListQuery;
    QueryResultModel* WCMachineListQueryDS;
};

} // namespace torvel
