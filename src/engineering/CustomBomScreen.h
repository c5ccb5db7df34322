#pragma once

#include "screens/RecordScreen.h"

namespace torvel {

class ProductionDataModule;

// "Custom BOM Archives": stored BOM trees of products, header and nodes.
class CustomBomScreen : public RecordScreen {
    Q_OBJECT
public:
    explicit CustomBomScreen(ProductionDataModule& module, QWidget* parent = nullptr);

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
