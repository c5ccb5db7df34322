#pragma once

#include "screens/RecordScreen.h"

namespace torvel {

class ProductionDataModule;

// "Work Centers": the work centers, the machines of the current center and
// its notes.
class WorkCenterScreen : public RecordScreen {
    Q_OBJECT
public:
    explicit WorkCenterScreen(ProductionDataModule& module, QWidget* parent = nullptr);

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
