#pragma once

namespace torvel {

class ProductionDataModule;

// Gives a new work order its RecordID from the shared counter, at once after
// the insert began (behind the step that enables the edit-state buttons).
class WorkOrderNumbering {
public:
    explicit WorkOrderNumbering(ProductionDataModule& module) : m_module(module) {}
    void operator()() const;

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
