#pragma once

#include "screens/RecordScreen.h"

class QAction;
class QTabWidget;

namespace torvel {

class InstructionsEditor;
class PickingListTab;
class ProductionDataModule;
class RoutingLinesTab;
class WorkOrderFieldsGroup;

// Tab "Work Orders": the toolbar of WODS with "List", "Print", "Help" and
// "About", the group "Work Order" and the tabs of its routing, picking list
// and instructions. The ten edit-state buttons follow WOTable's state.
class WorkOrderScreen : public RecordScreen {
    Q_OBJECT
public:
    explicit WorkOrderScreen(ProductionDataModule& module, QWidget* parent = nullptr);

    QAction* printAction() const { return toolbarAction(QStringLiteral("Print")); }
    QAction* aboutAction() const { return toolbarAction(QStringLiteral("About")); }

private:
    void generateRouting();
    void printReport();

    ProductionDataModule& m_module;
    WorkOrderFieldsGroup* m_fields = nullptr;
    QTabWidget* m_pages = nullptr;
    RoutingLinesTab* m_routing = nullptr;
    PickingListTab* m_picking = nullptr;
    InstructionsEditor* m_instructions = nullptr;
};

} // namespace torvel
