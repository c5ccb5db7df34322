#pragma once

#include "dataset/DataSource.h"
#include "dataset/Query.h"
#include "dataset/TableCursor.h"

#include <QObject>
#include <memory>

namespace torvel {

class ProductionDataModule;

// The data module's cursors for parts, component lists, part operations, standard operations, routing plans and custom BOMs.
// Members are named as the screens and the guard table know them.
class EngineeringData : public QObject {
    Q_OBJECT
public:
    explicit EngineeringData(ProductionDataModule& module);
    ~EngineeringData() override;
    void open();

    TableCursor* PartTable;
    DataSource* PartDS;
    TableCursor* ComponentListTable;
    DataSource* ComponentListSource;
    TableCursor* PartOperationsTable;
    DataSource* PartOperationsDS;

    TableCursor* StdOperationTable;
    DataSource* StandardOperationDS;
    TableCursor* StdOperInstructionTable;
    DataSource* StdOperInstructionDS;

    TableCursor* RoutingTable;
    DataSource* RoutingDS;
    TableCursor* RoutingOperationTable;
    DataSource* RoutingOperationDS;
    // The operations of one routing plan; its users set a filtered text
    // before opening it (copying a plan into part operations or into a work
    // order's routing).
    std::unique_ptr<Query> RouitingLooQuery;

    TableCursor* BOMTable;
    DataSource* BOMDS;
    TableCursor* BOMDetailTable;
    DataSource* BOMDetailDS;
};

} // namespace torvel
