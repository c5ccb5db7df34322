#pragma once

#include "screens/RecordScreen.h"

class QAction;

namespace torvel {

class EngineeringData;
class ProductionDataModule;

// "Standard Bill Of Material Structure": a part's BOM type and notes, its
// component list and its operations, with "Route" to copy a routing plan
// into the operations. Parts themselves are neither created nor deleted here.
class PartBomScreen : public RecordScreen {
    Q_OBJECT
public:
    explicit PartBomScreen(ProductionDataModule& module, QWidget* parent = nullptr);

    // "BOM": the multi-level tree of the current part, opened by the main window.
    QAction* bomAction() const { return m_bomAction; }

private:
    QWidget* createPartGroup(QList<QWidget*>& editStateButtons);
    QWidget* createComponentPage(QList<QWidget*>& editStateButtons);
    QWidget* createOperationsPage(QList<QWidget*>& editStateButtons);
    bool addComponent();
    void route();

    ProductionDataModule& m_module;
    EngineeringData& m_data;
    QAction* m_bomAction = nullptr;
};

} // namespace torvel
