#pragma once

#include "screens/RecordScreen.h"

namespace torvel {

class ProductionDataModule;

// "Resource Groups": the capacity resource groups and the machines of the
// current group.
class ResourceGroupScreen : public RecordScreen {
    Q_OBJECT
public:
    explicit ResourceGroupScreen(ProductionDataModule& module, QWidget* parent = nullptr);

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
