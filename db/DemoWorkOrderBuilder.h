#pragma once

#include "DemoBuilderSupport.h"

namespace torvel {

class DemoBuilderTables;

// The work orders of each block with their routing lines and picking lists.
class DemoWorkOrderBuilder {
public:
    DemoWorkOrderBuilder(DemoBuilderTables& tables, const std::vector<demo::Edge>& edges,
                         const std::vector<demo::WorkOrderPlan>& workOrders);
    void writeBlock(int block);

private:
    DemoBuilderTables& m_tables;
    const std::vector<demo::Edge>& m_edges;
    const std::vector<demo::WorkOrderPlan>& m_workOrders;
};

} // namespace torvel
