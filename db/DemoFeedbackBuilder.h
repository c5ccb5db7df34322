#pragma once

#include "DemoBuilderSupport.h"

#include <map>

namespace torvel {

class DemoBuilderTables;

// The labor feedback of each block's started work orders, with material
// moves, defects, downtimes and extra fields.
class DemoFeedbackBuilder {
public:
    DemoFeedbackBuilder(DemoBuilderTables& tables, const std::vector<demo::Edge>& edges,
                        const std::vector<demo::WorkOrderPlan>& workOrders,
                        std::map<QString, QStringList>& operatorsByWorkCenter);
    void writeBlock(int block);

private:
    DemoBuilderTables& m_tables;
    const std::vector<demo::Edge>& m_edges;
    const std::vector<demo::WorkOrderPlan>& m_workOrders;
    std::map<QString, QStringList>& m_operatorsByWorkCenter;
};

} // namespace torvel
