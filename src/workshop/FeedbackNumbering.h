#pragma once

namespace torvel {

class ProductionDataModule;

// Gives a new feedback record its RecordID from the shared counter and the
// same value as its receipt number, at once after the insert began.
class FeedbackNumbering {
public:
    explicit FeedbackNumbering(ProductionDataModule& module) : m_module(module) {}
    void operator()() const;

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
