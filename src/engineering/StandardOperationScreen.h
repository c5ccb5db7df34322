#pragma once

#include <QWidget>

namespace torvel {

class ProductionDataModule;

// "Standard Operations": the standard operations with their type, their
// instruction elements and notes.
class StandardOperationScreen : public QWidget {
    Q_OBJECT
public:
    explicit StandardOperationScreen(ProductionDataModule& module, QWidget* parent = nullptr);

private:
    ProductionDataModule& m_module;
};

} // namespace torvel
