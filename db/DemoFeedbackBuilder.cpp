/*
 * Writes one block of labor feedback records, each with its moves and, for some records,
 * downtimes, defects and flexible fields, all derived from the shared work order plan and parts
 * graph. The block number only shifts IDs, stock codes and the base time; every other value comes
 * from the record's index j and a dice seeded the same for each block. Feedback records are spread
 * over the active and completed work orders, and within each work order over its routing lines.
 * The operator map comes from the staff builder and must already be filled for a work center to
 * get an employee.
 */
#include "DemoFeedbackBuilder.h"

#include "BatchInserter.h"
#include "DemoBuilderTables.h"
#include "DemoDataBuilder.h"

#include <algorithm>

namespace torvel {

using namespace demo;

namespace {
constexpr int WorkOrdersPerBlock = DemoDataBuilder::WorkOrdersPerBlock;
constexpr int FeedbackPerBlock = DemoDataBuilder::FeedbackPerBlock;
} // namespace

DemoFeedbackBuilder::DemoFeedbackBuilder(DemoBuilderTables& tables, const std::vector<Edge>& edges,
                                         const std::vector<WorkOrderPlan>& workOrders,
                                         std::map<QString, QStringList>& operatorsByWorkCenter)
    : m_tables(tables), m_edges(edges), m_workOrders(workOrders), m_operatorsByWorkCenter(operatorsByWorkCenter)
{
}

void DemoFeedbackBuilder::writeBlock(int block)
{
    auto& feedback = m_tables.inserter(QStringLiteral("ProductionLaborFeedback"),
        {QStringLiteral("RecordID"), QStringLiteral("ReceiptNo"), QStringLiteral("WorkOrderNo"),
         QStringLiteral("StockCode"), QStringLiteral("OperationCode"), QStringLiteral("EmployeeCode"),
         QStringLiteral("WorkCenterCode"), QStringLiteral("MachineCode"), QStringLiteral("FeedbackTypeID"),
         QStringLiteral("Shift"), QStringLiteral("StartTime"), QStringLiteral("EndTime"), QStringLiteral("Quantity"),
         QStringLiteral("Notes"), QStringLiteral("Downtimes"), QStringLiteral("Rate")});
    auto& moves = m_tables.inserter(QStringLiteral("ProductionLaborFeedbackMove"),
        {QStringLiteral("RecordID"), QStringLiteral("MoveDate"), QStringLiteral("StockCode"), QStringLiteral("Quantity"),
         QStringLiteral("TransactionType"), QStringLiteral("WorkCenterCode"), QStringLiteral("ReceiptNo"),
         QStringLiteral("Explanation")});
    auto& defects = m_tables.inserter(QStringLiteral("ProductionLaborFeedbackDefect"),
        {QStringLiteral("RecordID"), QStringLiteral("StockCode"), QStringLiteral("DefectCode"), QStringLiteral("Type"),
         QStringLiteral("Quantity")});
    auto& downtimes = m_tables.inserter(QStringLiteral("ProductionLaborFeedbackDowntime"),
        {QStringLiteral("RecordID"), QStringLiteral("BreakdownCode"), QStringLiteral("DownTime"),
         QStringLiteral("Startup"), QStringLiteral("Explanation")});
    QStringList flexColumns{QStringLiteral("RecordID")};
    // Twelve fields after RecordID, so each flexible row has 13 values.
    for (int n = 1; n <= 12; ++n) {
        flexColumns << QStringLiteral("Field%1").arg(n);
    }
    auto& flexible = m_tables.inserter(QStringLiteral("ProductionLaborFeedbackFlexible"), flexColumns);

    const QDateTime base = blockBase(block);
    const auto at = [&base](qint64 second) { return base.addSecs(second); };
    const int firstOrder = block * WorkOrdersPerBlock + 1;
    std::vector<int> worked;  // work orders that have feedback: active or completed
    // Only the 50 plan entries are looked at; the plan is the same for every block.
    for (int i = 0; i < WorkOrdersPerBlock; ++i) {
        const QString& status = m_workOrders[size_t(i)].status;
        if (status == QLatin1String("Active") || status == QLatin1String("Completed")) {
            worked.push_back(i);
        }
    }

    // Draws happen in a fixed sequence per record, so adding or moving one changes every later
    // value in the block.
    Dice dice(5);  // the same for every block, so every block has the same shape
    static const QStringList shifts{QStringLiteral("Day"), QStringLiteral("Late"), QStringLiteral("Night")};
    static const int shiftStart[] = {6, 14, 22};
    const int firstFeedback = block * FeedbackPerBlock + 1;
    for (int j = 0; j < FeedbackPerBlock; ++j) {
        const int recordId = firstFeedback + j;
        const int woIndex = worked[size_t(j) % worked.size()];
        const WorkOrderPlan& wo = m_workOrders[size_t(woIndex)];
        const RoutingLine& line = wo.routing[(size_t(j) / worked.size()) % wo.routing.size()];
        const int shift = j % 3;
        // The start is the midnight of the line's day plus the shift's hour (6, 14 or 22) plus
        // dice.below(8) quarter hours; the end adds 4 to 28 quarter hours.
        const qint64 start = (line.startSecond / 86400) * 86400 + qint64(shiftStart[shift]) * 3600
                           + qint64(dice.below(8)) * 900;
        const qint64 end = start + qint64(dice.between(4, 28)) * 900;
        // j = 0 and 45 give type 2, j = 23 and 69 give type 3, the rest type 1; type 2 records
        // carry quantity 0 and rate 0.
        const int typeId = j % 15 == 0 ? 2 : (j % 23 == 0 ? 3 : 1);
        // Integer division with a floor of 1: a quantity of 50 and a die of 3 give 16.
        const double quantity = typeId == 2 ? 0.0 : double(std::max(1, int(wo.quantity) / dice.between(1, 4)));
        // operator[] adds an empty list for an unknown work center, which leaves the employee
        // empty.
        const QStringList& operators = m_operatorsByWorkCenter[line.workCenter];
        const QString employee = operators.isEmpty() ? QString() : operators.at(dice.below(int(operators.size())));

        // Downtimes first: their durations make up the record's total.
        double downtimeHours = 0;
        // Every tenth record gets two downtimes, every other fifth record one.
        const int downtimeRows = j % 10 == 0 ? 2 : (j % 5 == 0 ? 1 : 0);
        for (int d = 0; d < downtimeRows; ++d) {
            // Downtimes begin a quarter and half way through the run and last 10 to 60 minutes;
            // only the first has an explanation.
            const qint64 down = start + (end - start) * (d + 1) / 4;
            const qint64 up = down + qint64(dice.between(1, 6)) * 600;
            downtimeHours += double(up - down) / 3600.0;
            const auto& breakdown = C::breakdowns()[size_t(dice.below(int(C::breakdowns().size())))];
            downtimes.add({recordId, breakdown.code, stamp(at(down)), stamp(at(up)),
                           d == 0 ? QVariant(QStringLiteral("Reported to maintenance")) : QVariant()});
        }
        const double elapsedHours = double(end - start) / 3600.0;
        // Productive hours per unit: 4 hours elapsed, 0.5 down and quantity 7 give 0.5.
        const double rate = quantity > 0 ? (elapsedHours - downtimeHours) / quantity : 0.0;
        // Work order numbers start after 25000: block 1 and woIndex 3 give 25054; ReceiptNo
        // repeats the record ID.
        feedback.add({recordId, recordId, 25000 + firstOrder + woIndex, stockCode(wo.product, block), line.operation,
                      text(employee), line.workCenter, text(line.machine), typeId, shifts.at(shift), stamp(at(start)),
                      stamp(at(end)), quantity,
                      dice.chance(10) ? QVariant(QStringLiteral("Tool changed during the run")) : QVariant(),
                      downtimeHours, rate});

        // Each record moves its output on at its end time with receipt 0.
        moves.add({recordId, stamp(at(end)), stockCode(wo.product, block), quantity,
                   QStringLiteral("To next operation"), line.workCenter, 0, QVariant()});
        if (j % 3 == 0) {
            // The issued material is the first child found in the edges, or the product itself
            // when it has none.
            PartRef material = wo.product;
            for (const Edge& edge : m_edges) {
                if (edge.parent == wo.product) {
                    material = edge.child;
                    break;
                }
            }
            // Every third record also issues material at the start time, one unit above the
            // reported quantity.
            moves.add({recordId, stamp(at(start)), stockCode(material, block), round2(quantity + 1),
                       QStringLiteral("Material issue"), line.workCenter, recordId,
                       QStringLiteral("Issued from the main store")});
        }
        // Every fourth record gets one defect of 1 to 3 units.
        if (j % 4 == 0) {
            const auto& defect = C::defects()[size_t(dice.below(int(C::defects().size())))];
            static const QStringList kinds{QStringLiteral("Rework"), QStringLiteral("Reject"), QStringLiteral("Scrap")};
            defects.add({recordId, stockCode(wo.product, block), defect.code, kinds.at(dice.below(3)),
                         double(dice.between(1, 3))});
        }
        if (j % 2 == 0) {
            QVariantList values{recordId,
                                QStringLiteral("B%1").arg(recordId, 6, 10, QLatin1Char('0')),
                                QStringLiteral("ML-%1").arg(dice.between(1000, 9999)),
                                QString::number(dice.between(180, 260) / 10.0, 'f', 1),
                                QString::number(dice.between(35, 65)),
                                QStringLiteral("T%1").arg(dice.between(1, 40)),
                                QStringLiteral("O%1").arg(dice.between(1000, 9999)),
                                C::firstNames().at(dice.below(int(C::firstNames().size())))};
            // The seven filled fields are padded with nulls for the remaining five columns.
            while (values.size() < 13) {
                values << QVariant();
            }
            flexible.add(values);
        }
    }
}

} // namespace torvel
