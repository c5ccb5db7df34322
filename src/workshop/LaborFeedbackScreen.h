#pragma once

#include <QWidget>
#include <memory>

class QAction;
class QTabWidget;

namespace torvel {

class DatasetActions;
class DatasetToolbar;
class EditStateButtons;
class FeedbackDetailRows;
class FeedbackDetailTab;
class FeedbackFieldsGroup;
class FlexibleFieldsTab;
class ProductionDataModule;

// Tab "Labor Feedback": the toolbar of FeedbackDS with "List", "Print" and
// "Help", the group "Feedback" and the tabs of its moves, reworks/rejects,
// downtimes, notes and flexible fields. The fourteen edit-state buttons
// follow FeedbackTable's state.
class LaborFeedbackScreen : public QWidget {
    Q_OBJECT
public:
    explicit LaborFeedbackScreen(ProductionDataModule& module, QWidget* parent = nullptr);
    ~LaborFeedbackScreen() override;

    DatasetActions& actions() const { return *m_actions; }
    QAction* listAction() const { return m_list; }
    QAction* printAction() const { return m_print; }
    const QList<QWidget*>& editStateWidgets() const { return m_editStateWidgets; }

private:
    void createToolbar();
    void createPages();
    void showList();

    ProductionDataModule& m_module;
    std::unique_ptr<FeedbackDetailRows> m_detailRows;
    DatasetActions* m_actions = nullptr;
    DatasetToolbar* m_toolbar = nullptr;
    QAction* m_list = nullptr;
    QAction* m_print = nullptr;
    QAction* m_help = nullptr;
    FeedbackFieldsGroup* m_fields = nullptr;
    QTabWidget* m_pages = nullptr;
    QList<FeedbackDetailTab*> m_detailTabs;
    FlexibleFieldsTab* m_flexible = nullptr;
    EditStateButtons* m_editState = nullptr;
    QList<QWidget*> m_editStateWidgets;
};

} // namespace torvel
