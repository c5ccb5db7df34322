#pragma once

#include "DemoBuilderSupport.h"

namespace torvel {

// The shape every block repeats: the standard BOM (edges between parts) and
// the work orders with their routing lines, drawn from seeded dice.
class DemoPlanBuilder {
public:
    void plan();
    const std::vector<demo::Edge>& edges() const { return m_edges; }
    const std::vector<demo::WorkOrderPlan>& workOrders() const { return m_workOrders; }

private:
    void planBlockShape();
    void planWorkOrders();

    std::vector<demo::Edge> m_edges;                  // the standard BOM of one block
    std::vector<demo::WorkOrderPlan> m_workOrders;    // the work orders of one block
};

} // namespace torvel
