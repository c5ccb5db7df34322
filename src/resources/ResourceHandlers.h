#pragma once

namespace torvel {

class ProductionDataModule;

// Binds the rules of machines, resource groups and work centers to the data
// module's cursors: the machine delete with its dependent rows, storing a new
// machine before its picture, and the machine lists that follow the current
// group and center. Called once, after the data module has loaded and after
// the record guards were installed.
namespace ResourceHandlers {
void bind(ProductionDataModule& module);
}

} // namespace torvel
