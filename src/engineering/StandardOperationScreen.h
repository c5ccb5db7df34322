#pragma once

#include "screens/RecordScreen.h"

namespace torvel {

class ProductionDataModule;

// "Standard Operations": the standard operations with their type, their
// instruction elements and notes.
class StandardOperationScreen : public RecordScreen {
    Q_OBJECT
public:
    explicit StandardOperationScreen(ProductionDataModule& module, QWidget* parent = nullptr);

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
