#pragma once

#include "screens/RecordScreen.h"

#include <memory>

class QAction;
class QTabWidget;

namespace torvel {

class FeedbackDetailRows;
class FeedbackDetailTab;
class FeedbackFieldsGroup;
class FlexibleFieldsTab;
class ProductionDataModule;

// Tab "Labor Feedback": the toolbar of FeedbackDS with "List", "Print" and
// "Help", the group "Feedback" and the tabs of its moves, reworks/rejects,
// downtimes, notes and flexible fields. The fourteen edit-state buttons
// follow FeedbackTable's state.
class LaborFeedbackScreen : public RecordScreen {
    Q_OBJECT
public:
    explicit LaborFeedbackScreen(ProductionDataModule& module, QWidget* parent = nullptr);
    ~LaborFeedbackScreen() override;

    QAction* printAction() const { return toolbarAction(QStringLiteral("Print")); }

private:
    void createPages();
    void printReport();

    ProductionDataModule& m_module;
    std::unique_ptr<FeedbackDetailRows> m_detailRows;
    FeedbackFieldsGroup* m_fields = nullptr;
    QTabWidget* m_pages = nullptr;
    QList<FeedbackDetailTab*> m_detailTabs;
    FlexibleFieldsTab* m_flexible = nullptr;
};

} // namespace torvel
