#pragma once

#include "dataset/DataSource.h"
#include "dataset/Query.h"
#include "dataset/TableCursor.h"

#include <QObject>
#include <memory>

namespace torvel {

class ProductionDataModule;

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
    // is set on every move of the group or center and they are read into the
    // lists of the screens that show them (see resources/MachineLists); they
    // stay closed in between.
    std::unique_ptr<Query> ResourceListQuery;
    std::unique_ptr<Query> WCMachineListQuery;
};

} // namespace torvel
