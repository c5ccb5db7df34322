#pragma once

#include "dataset/DataSource.h"
#include "dataset/Query.h"
#include "dataset/TableCursor.h"

#include <QObject>
#include <memory>

namespace torvel {

class ProductionDataModule;

// The data module's cursors for work orders and their routing and picking lines.
// Members are named as the screens and the guard table know them.
class WorkOrderData : public QObject {
    Q_OBJECT
public:
    explicit WorkOrderData(ProductionDataModule& module);
    ~WorkOrderData() override;
    void open();

    // The work orders, browsed in RecordID order through a window of rows.
    TableCursor* WOTable = nullptr;
    DataSource* WODS = nullptr;
    // The lines of the current work order (details of WOTable on WorkOrderID).
    TableCursor* WORoutingPlanTable = nullptr;
    DataSource* WORoutingPlanDS = nullptr;
    TableCursor* WOPickingTable = nullptr;
    DataSource* WOPickingDS = nullptr;
    // The generators' source queries; their statements are replaced on every use.
    Query* RouitingLooQuery = nullptr;
    Query* PickingListLooQuery = nullptr;

private:
    void createWorkOrders();
    void createRoutingLines();
    void createPickingLines();
    // A detail of WOTable on WorkOrderID, in WorkOrderID then `orderField` order.
    TableCursor* createLines(const QString& table, const QString& orderField);

    ProductionDataModule& m_module;
    std::unique_ptr<Query> m_routingSource;
    std::unique_ptr<Query> m_pickingSource;
};

} // namespace torvel
