#pragma once

namespace torvel {

class ProductionDataModule;

// Binds the work order rules to the data module's cursors, once, after the
// module has loaded: the record number of a new work order and the removal
// of its lines when it is deleted. The record guards are installed apart
// and always run before these.
class WorkOrderHandlers {
public:
    static void bind(ProductionDataModule& module);
};

} // namespace torvel
