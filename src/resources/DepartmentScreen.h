#pragma once

#include "screens/RecordScreen.h"

namespace torvel {

class ProductionDataModule;

// "Departments": browsing the company's departments, which are kept by other
// programs; nothing can be changed here.
class DepartmentScreen : public RecordScreen {
    Q_OBJECT
public:
    explicit DepartmentScreen(ProductionDataModule& module, QWidget* parent = nullptr);

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
