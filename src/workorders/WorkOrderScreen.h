#pragma once

#include <QWidget>

class QAction;
class QTabWidget;

namespace torvel {

class DatasetActions;
class DatasetToolbar;
class EditStateButtons;
class InstructionsEditor;
class PickingListTab;
class ProductionDataModule;
class RoutingLinesTab;
class WorkOrderFieldsGroup;

// Tab "Work Orders": the toolbar of WODS with "List", "Print", "Help" and
// "About", the group "Work Order" and the tabs of its routing, picking list
// and instructions. The ten edit-state buttons follow WOTable's state.
class WorkOrderScreen : public QWidget {
    Q_OBJECT
public:
    explicit WorkOrderScreen(ProductionDataModule& module, QWidget* parent = nullptr);

    DatasetActions& actions() const { return *m_actions; }
    DatasetToolbar* toolbar() const { return m_toolbar; }
    QAction* listAction() const { return m_list; }
    QAction* printAction() const { return m_print; }
    QAction* aboutAction() const { return m_about; }
    const QList<QWidget*>& editStateWidgets() const { return m_editStateWidgets; }

signals:
    // The main window owns the About box.
    void aboutRequested();

private:
    void createToolbar();
    void showList();
    void generateRouting();

    ProductionDataModule& m_module;
    DatasetActions* m_actions = nullptr;
    DatasetToolbar* m_toolbar = nullptr;
    QAction* m_list = nullptr;
    QAction* m_print = nullptr;
    QAction* m_help = nullptr;
    QAction* m_about = nullptr;
    WorkOrderFieldsGroup* m_fields = nullptr;
    QTabWidget* m_pages = nullptr;
    RoutingLinesTab* m_routing = nullptr;
    PickingListTab* m_picking = nullptr;
    InstructionsEditor* m_instructions = nullptr;
    EditStateButtons* m_editState = nullptr;
    QList<QWidget*> m_editStateWidgets;
};

} // namespace torvel
