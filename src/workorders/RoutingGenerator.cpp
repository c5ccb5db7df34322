/*
 * Fills the current work order's routing lines from the operations of its routing plan. It returns
 * an empty Outcome when WORoutingPlanTable already has rows or RoutingCode is null. Otherwise,
 * inside forStoredMaster's single transaction, it deletes the stored routing rows under the work
 * order's RecordID, opens the plan's operations for the routing code, and copies each operation
 * into a new line.
 */
#include "RoutingGenerator.h"

#include "data/ProductionDataModule.h"
#include "data/WorkOrderData.h"

namespace torvel {

namespace {
// Stored lines under this RecordID that the detail cursor does not show (an
// abandoned insert that drew the same number elsewhere) would collide with
// the new positions, so they go first.
const QStringList ClearRouting = {
    QStringLiteral("DELETE FROM dbo.ProductionWorkOrderRouting"),
    QStringLiteral("WHERE (WorkOrderID =  :WorkOrderID)"),
};
// Order is bracketed because ORDER is a reserved word in SQL.
const QStringList PlanOperations = {
    QStringLiteral("SELECT RoutingCode, [Order], OperationCode, WorkCenterCode, MachineGroup, Setuptime, Yield"),
    QStringLiteral("FROM dbo.ProductionRoutingPlanOperation"),
    QStringLiteral("WHERE (RoutingCode =  :RoutingCode)"),
};
} // namespace

LineGeneration::Outcome RoutingGenerator::generate()
{
    WorkOrderData& data = m_module.workOrders();
    TableCursor& workOrder = *data.WOTable;
    TableCursor& lines = *data.WORoutingPlanTable;
    if (!lines.isEmpty()) {
        return {};
    }
    const QVariant routingCode = workOrder.value(u"RoutingCode");
    if (routingCode.isNull()) {
        return {};
    }
    return LineGeneration::forStoredMaster(workOrder, lines, [&] {
        // Read inside the transaction, after forStoredMaster has locked the master row.
        const QVariant recordId = workOrder.value(u"RecordID");

        Query& clear = m_module.deleteQuery();
        clear.setLines(ClearRouting);
        clear.bind(QStringLiteral(":WorkOrderID"), recordId);
        clear.exec();

        Query& source = *data.RouitingLooQuery;
        source.setLines(PlanOperations);
        source.bind(QStringLiteral(":RoutingCode"), routingCode);
        source.open();
        // Each operation gives its Order as OrderNo, plus its OperationCode and WorkCenterCode;
        // every line also gets the work order's RecordID as WorkOrderID.
        return LineGeneration::copyRows(source, lines, [&recordId](const Query& row, TableCursor& line) {
            line.setValue(u"WorkOrderID", recordId);
            line.setValue(u"OrderNo", row.value(u"Order"));
            line.setValue(u"OperationCode", row.value(u"OperationCode"));
            line.setValue(u"WorkCenterCode", row.value(u"WorkCenterCode"));
        });
    });
}

} // namespace torvel
