/*
 * Writes one block of work orders from the planned shape, shifting record IDs, sales orders, stock
 * codes and times by the block number. Each order writes its header row, one routing row per
 * planned routing line, and a picking row for each BOM edge whose parent is the order's product.
 * The builder keeps references to the edges and plans it was given, so they must outlive it.
 */
#include "DemoWorkOrderBuilder.h"

#include "BatchInserter.h"
#include "DemoBuilderTables.h"
#include "DemoDataBuilder.h"

namespace torvel {

using namespace demo;

namespace {
constexpr int WorkOrdersPerBlock = DemoDataBuilder::WorkOrdersPerBlock;
constexpr int FeedbackPerBlock = DemoDataBuilder::FeedbackPerBlock;
} // namespace

DemoWorkOrderBuilder::DemoWorkOrderBuilder(DemoBuilderTables& tables, const std::vector<Edge>& edges,
                                           const std::vector<WorkOrderPlan>& workOrders)
    : m_tables(tables), m_edges(edges), m_workOrders(workOrders)
{
}

// m_workOrders must hold at least WorkOrdersPerBlock plans, because they are read by index.
void DemoWorkOrderBuilder::writeBlock(int block)
{
    auto& orders = m_tables.inserter(QStringLiteral("ProductionWorkOrder"),
        {QStringLiteral("RecordID"), QStringLiteral("WorkOrderNo"), QStringLiteral("SalesOrderID"),
         QStringLiteral("LotNo"), QStringLiteral("WorkOrderTypeID"), QStringLiteral("StockCode"),
         QStringLiteral("Quantity"), QStringLiteral("RoutingCode"), QStringLiteral("BOMCode"),
         QStringLiteral("Priority"), QStringLiteral("Status"), QStringLiteral("ScheduledDate"),
         QStringLiteral("DepartmentNo"), QStringLiteral("StartDate"), QStringLiteral("EndDate"),
         QStringLiteral("Instructions")});
    auto& routing = m_tables.inserter(QStringLiteral("ProductionWorkOrderRouting"),
        {QStringLiteral("WorkOrderID"), QStringLiteral("OrderNo"), QStringLiteral("OperationCode"),
         QStringLiteral("Quantity"), QStringLiteral("ScheduledStart"), QStringLiteral("ScheduledEnd"),
         QStringLiteral("WorkCenterCode"), QStringLiteral("MachineCode"), QStringLiteral("Note"), QStringLiteral("Yield")});
    auto& picking = m_tables.inserter(QStringLiteral("ProductionWorkOrderPickingList"),
        {QStringLiteral("WorkOrderID"), QStringLiteral("StockCode"), QStringLiteral("Required"),
         QStringLiteral("Requested"), QStringLiteral("UnitCode"), QStringLiteral("Notes")});

    const QDateTime base = blockBase(block);
    // Every time in the block is an offset in seconds from the block's base time.
    const auto at = [&base](qint64 second) { return base.addSecs(second); };
    // Record IDs run on from block to block. For example, with 40 orders per block, block 2 covers
    // record IDs 81 to 120.
    const int firstOrder = block * WorkOrdersPerBlock + 1;
    for (int i = 0; i < WorkOrdersPerBlock; ++i) {
        const WorkOrderPlan& wo = m_workOrders[size_t(i)];
        const int recordId = firstOrder + i;
        const bool started = wo.status == QLatin1String("Active") || wo.status == QLatin1String("Completed");
        // The scheduled date is the planned day converted to seconds, at the same time of day as
        // the base time.
        const QDateTime scheduled = at(qint64(wo.scheduledDay) * 86400);
        // Only block 0 gives a BOM code, and only to the first three finished goods: CB-001,
        // CB-002 and CB-003. All other orders get an empty code.
        const QString bomCode = block == 0 && wo.product.family == FinishedGood && wo.product.index < 3
                                    ? QStringLiteral("CB-%1").arg(wo.product.index + 1, 3, 10, QLatin1Char('0'))
                                    : QString();
        orders.add({recordId, 25000 + recordId,
                    wo.salesOrder ? QVariant(*wo.salesOrder + block * 100) : QVariant(),
                    QStringLiteral("L%1-%2").arg(scheduled.date().year() % 100).arg(recordId, 5, 10, QLatin1Char('0')),
                    wo.typeId, stockCode(wo.product, block), wo.quantity,
                    C::routingPlans()[size_t(wo.routingPlan)].code, text(bomCode), wo.priority, wo.status,
                    stamp(scheduled), QStringLiteral("PRD"), started ? stamp(at(wo.routing.front().startSecond)) : QVariant(),
                    wo.status == QLatin1String("Completed") ? stamp(at(wo.routing.back().endSecond)) : QVariant(),
                    text(wo.instructions)});
        for (const RoutingLine& line : wo.routing) {
            routing.add({recordId, line.order, line.operation, wo.quantity, stamp(at(line.startSecond)),
                         stamp(at(line.endSecond)), line.workCenter, text(line.machine), text(line.note), line.yield});
        }
        for (const Edge& edge : m_edges) {
            if (edge.parent == wo.product) {
                // The required quantity is the order quantity times the BOM quantity, rounded to
                // two places. For example, 12 × 0.25 gives 3.0. The requested quantity is filled
                // only once the order has started.
                const double required = round2(wo.quantity * edge.quantity);
                picking.add({recordId, stockCode(edge.child, block), required, started ? QVariant(required) : QVariant(),
                             unitOf(edge.child),
                             edge.child.family == Hardware ? QVariant(QStringLiteral("From the kanban rack")) : QVariant()});
            }
        }
    }
}

} // namespace torvel
