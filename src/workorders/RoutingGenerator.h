#pragma once

#include "LineGeneration.h"

namespace torvel {

class ProductionDataModule;

// Fills the routing of the current work order from the operations of its
// standard routing plan, once, while the work order has no routing lines.
class RoutingGenerator {
public:
    explicit RoutingGenerator(ProductionDataModule& module) : m_module(module) {}

    // Run after the plan's code was written to the work order's RoutingCode.
    // Does nothing when the work order already has lines or no plan.
    LineGeneration::Outcome generate();

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
