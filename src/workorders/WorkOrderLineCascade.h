#pragma once

namespace torvel {

class ProductionDataModule;

// Removes the routing and picking lines of the work order about to be
// deleted. Bound to WOTable's beforeDelete behind the record guard; the
// cursor runs it and the row delete in one transaction, so a failure part-way
// leaves the work order and all its lines as they were.
class WorkOrderLineCascade {
public:
    explicit WorkOrderLineCascade(ProductionDataModule& module) : m_module(module) {}
    void operator()() const;

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
