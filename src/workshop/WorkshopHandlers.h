#pragma once

namespace torvel {

class ProductionDataModule;

// Binds the labor feedback rules to the data module's cursors, once, after
// the module has loaded: numbering, the rate before every post, the removal
// of the details with the record, the downtime durations and their total.
// The record guards are installed apart and always run before these.
class WorkshopHandlers {
public:
    static void bind(ProductionDataModule& module);
};

} // namespace torvel
