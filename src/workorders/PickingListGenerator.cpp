/*
 * Fills the current work order's picking list from its product's components. It returns an empty
 * Outcome when the lines cursor already has rows or StockCode is null. Otherwise, inside
 * forStoredMaster's transaction, it deletes the stored picking rows under the work order's
 * RecordID, opens the component query for the stock code, and copies each row into a new line.
 */
#include "PickingListGenerator.h"

#include "data/ProductionDataModule.h"
#include "data/WorkOrderData.h"

namespace torvel {

namespace {
// Removes every stored row under this RecordID, including rows the lines cursor does not show,
// before the new lines are posted.
const QStringList ClearPickingList = {
    QStringLiteral("DELETE FROM dbo.ProductionWorkOrderPickingList"),
    QStringLiteral("WHERE (WorkOrderID =  :WorkOrderID)"),
};
const QStringList ProductComponents = {
    QStringLiteral("SELECT  StockCode, ComponentStockCode, Quantity, UnitCode"),
    QStringLiteral("FROM dbo.InventoryComponent"),
    QStringLiteral("WHERE (StockCode =  :StockCode)"),
};
} // namespace

LineGeneration::Outcome PickingListGenerator::generate()
{
    WorkOrderData& data = m_module.workOrders();
    TableCursor& workOrder = *data.WOTable;
    TableCursor& lines = *data.WOPickingTable;
    if (!lines.isEmpty()) {
        return {};
    }
    const QVariant stockCode = workOrder.value(u"StockCode");
    if (stockCode.isNull()) {
        return {};
    }
    return LineGeneration::forStoredMaster(workOrder, lines, [&] {
        const QVariant recordId = workOrder.value(u"RecordID");

        Query& clear = m_module.deleteQuery();
        clear.setLines(ClearPickingList);
        clear.bind(QStringLiteral(":WorkOrderID"), recordId);
        clear.exec();

        Query& source = *data.PickingListLooQuery;
        source.setLines(ProductComponents);
        source.bind(QStringLiteral(":StockCode"), stockCode);
        source.open();
        // recordId is captured by reference; it lives in the enclosing lambda for the whole copy.
        return LineGeneration::copyRows(source, lines, [&recordId](const Query& row, TableCursor& line) {
            line.setValue(u"WorkOrderID", recordId);
            line.setValue(u"StockCode", row.value(u"ComponentStockCode"));
            line.setValue(u"Required", row.value(u"Quantity"));
            line.setValue(u"UnitCode", row.value(u"UnitCode"));
        });
    });
}

} // namespace torvel
