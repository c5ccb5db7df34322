/*
 * Deletes the routing and picking lines whose WorkOrderID equals the current work order's
 * RecordID, one DELETE per table, through the module's shared delete query.
 */
#include "WorkOrderLineCascade.h"

#include "data/ProductionDataModule.h"
#include "data/WorkOrderData.h"

namespace torvel {

namespace {
const char* const LineTables[] = {
    "dbo.ProductionWorkOrderRouting",
    "dbo.ProductionWorkOrderPickingList",
};
} // namespace

void WorkOrderLineCascade::operator()() const
{
    // Read once before the loop, so both deletes use the same key.
    const QVariant recordId = m_module.workOrders().WOTable->value(u"RecordID");
    Query& statement = m_module.deleteQuery();
    for (const char* table : LineTables) {
        // setLines replaces the statement on each pass, so the parameter is bound again
        // afterwards, e.g. DELETE FROM dbo.ProductionWorkOrderPickingList WHERE (WorkOrderID =
        // :RecordID).
        statement.setLines({QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)),
                            QStringLiteral("WHERE (WorkOrderID = :RecordID)")});
        statement.bind(QStringLiteral(":RecordID"), recordId);
        statement.exec();
    }
}

} // namespace torvel
