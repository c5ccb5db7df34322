#pragma once

namespace torvel {

class ProductionDataModule;

// Binds the engineering rules to the data module's cursors: deleting a
// standard operation, a routing plan or a custom BOM removes its lines first.
// Called once, after the data module has loaded and after the record guards
// were installed, so the deletes run only once the guard has passed.
namespace EngineeringHandlers {
void bind(ProductionDataModule& module);
}

} // namespace torvel
