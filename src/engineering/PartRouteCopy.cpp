/*
 * Reopens the routing query for one plan code, reads all of its lines into a vector, and then
 * inserts one part operation per line on the current part.
 */
#include "PartRouteCopy.h"

#include "dataset/DatabaseError.h"
#include "dataset/Query.h"
#include "dataset/TableCursor.h"

#include <vector>

namespace torvel {

namespace {
struct PlanLine {
    QVariant order;
    QVariant operationCode;
    QVariant workCenterCode;
};
} // namespace

int PartRouteCopy::copy(const QString& routingCode)
{
    m_routingLines.close();
    m_routingLines.setLines({
        QStringLiteral("SELECT  RoutingCode, [Order], OperationCode, WorkCenterCode, MachineGroup, Setuptime, Yield"),
        QStringLiteral("FROM  dbo.ProductionRoutingPlanOperation"),
        QStringLiteral("WHERE (RoutingCode =  :Code)"),
    });
    // A null code is bound as an empty string, so the parameter is never NULL.
    m_routingLines.bind(QStringLiteral(":Code"), routingCode.isNull() ? QStringLiteral("") : routingCode);
    m_routingLines.open();
    // Read the plan first, so no result is pending while lines are stored.
    std::vector<PlanLine> plan;
    while (m_routingLines.next()) {
        plan.push_back({m_routingLines.value(u"Order"), m_routingLines.value(u"OperationCode"),
                        m_routingLines.value(u"WorkCenterCode")});
    }
    m_routingLines.close();

    int added = 0;
    // A refused insert, or a post that returns false, ends the loop; a DatabaseError on post drops
    // only that line. Example: with three lines where the second throws, added ends at 2.
    for (const PlanLine& line : plan) {
        if (!m_partOperations.insert()) {
            break;
        }
        // Every new row takes the stock code of the part cursor's current row.
        m_partOperations.setValue(u"StockCode", m_part.value(u"StockCode"));
        m_partOperations.setValue(u"Order", line.order);
        m_partOperations.setValue(u"OperationCode", line.operationCode);
        m_partOperations.setValue(u"WorkCenterCode", line.workCenterCode);
        try {
            if (!m_partOperations.post()) {
                m_partOperations.cancel();
                break;
            }
            ++added;
        } catch (const DatabaseError&) {
            m_partOperations.cancel();
        }
    }
    return added;
}

} // namespace torvel
