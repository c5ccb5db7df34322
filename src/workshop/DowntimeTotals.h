#pragma once

namespace torvel {

class ProductionDataModule;

// Writes the sum of the current feedback record's downtime durations into its
// Downtimes and recomputes its Rate, after a downtime row was stored or
// deleted. A record in browse state is edited (through its guard) and posted;
// a record already being inserted or edited gets the figures in its pending
// values, which the user's own post stores.
class DowntimeTotals {
public:
    explicit DowntimeTotals(ProductionDataModule& module) : m_module(module) {}
    void operator()() const;

    // Hours of all downtime rows the cursor holds for the current record.
    static double sum(ProductionDataModule& module);

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
