#pragma once

namespace torvel {

class ProductionDataModule;

// Removes the moves, reworks/rejects, downtimes and flexible values of the
// feedback record about to be deleted. Bound to FeedbackTable's beforeDelete
// behind the record guard; the cursor runs it and the row delete in one
// transaction, so a failure part-way leaves the record and its details whole.
class FeedbackDetailCascade {
public:
    explicit FeedbackDetailCascade(ProductionDataModule& module) : m_module(module) {}
    void operator()() const;

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
