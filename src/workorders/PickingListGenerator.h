#pragma once

#include "LineGeneration.h"

namespace torvel {

class ProductionDataModule;

// Fills the picking list of the current work order from the direct
// components of its product, once, while the list is empty. Required takes
// the component quantity as it stands (not multiplied, rounded or converted).
class PickingListGenerator {
public:
    explicit PickingListGenerator(ProductionDataModule& module) : m_module(module) {}

    // Does nothing when the work order already has picking lines or no product.
    LineGeneration::Outcome generate();

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
