#pragma once

#include <QStringList>

namespace torvel {

class ProductionDataModule;

// The datasets of the data module whose record is still being inserted or
// edited: closing the window now would drop what was typed.
namespace PendingEdits {
QStringList datasetsBeingEdited(const ProductionDataModule& module);
}

} // namespace torvel
