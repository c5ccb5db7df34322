#include "LaborFeedbackScreen.h"

#include "FeedbackDetailLayouts.h"
#include "FeedbackDetailRows.h"
#include "FeedbackDetailTab.h"
#include "FeedbackFieldsGroup.h"
#include "FlexibleFieldsTab.h"
#include "TLaborFeedbackLookup.h"

#include "data/ProductionDataModule.h"
#include "data/WorkshopData.h"
#include "widgets/DataMemo.h"
#include "widgets/DatasetActions.h"
#include "widgets/DatasetToolbar.h"
#include "widgets/EditStateButtons.h"
#include "widgets/ErrorBoundary.h"

#include <QAction>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel {

LaborFeedbackScreen::LaborFeedbackScreen(ProductionDataModule& module, QWidget* parent)
    : QWidget(parent), m_module(module), m_detailRows(std::make_unique<FeedbackDetailRows>(module, this))
{
    setObjectName(QStringLiteral("LaborFeedbackScreen"));
    createToolbar();
    m_fields = new FeedbackFieldsGroup(module, this);
    createPages();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_fields);
    layout->addWidget(m_pages, 1);

    for (QToolButton* button : m_fields->lookupButtons()) {
        m_editStateWidgets.append(button);
    }
    for (FeedbackDetailTab* tab : m_detailTabs) {
        m_editStateWidgets << tab->addButton() << tab->removeButton();
    }
    m_editState = new EditStateButtons(*module.workshop().FeedbackTable, this);
    m_editState->add(m_editStateWidgets);
}

LaborFeedbackScreen::~LaborFeedbackScreen() = default;

void LaborFeedbackScreen::createToolbar()
{
    m_actions = new DatasetActions(*m_module.workshop().FeedbackDS, QStringLiteral("Feedback"), this);
    m_toolbar = new DatasetToolbar(this);
    m_toolbar->setObjectName(QStringLiteral("FeedbackToolbar"));
    m_toolbar->addDatasetActions(*m_actions);
    const auto addAction = [this](const QString& caption) {
        return m_toolbar->addScreenAction(QStringLiteral("Feedback") + caption, caption);
    };
    m_list = addAction(QStringLiteral("List"));
    m_print = addAction(QStringLiteral("Print"));
    m_help = addAction(QStringLiteral("Help"));
    connect(m_list, &QAction::triggered, this, &LaborFeedbackScreen::showList);
}

void LaborFeedbackScreen::createPages()
{
    WorkshopData& data = m_module.workshop();
    LookupTables& lookups = m_module.lookups();
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("FeedbackPageControl"));

    const auto addDetail = [this](TableCursor& rows, FeedbackDetailTab::Layout layout, const QString& title) {
        auto* tab = new FeedbackDetailTab(rows, std::move(layout), m_pages);
        m_detailTabs.append(tab);
        m_pages->addTab(tab, title);
    };
    addDetail(*data.FeedbackMoveTransactionTable, FeedbackDetailLayouts::moves(lookups, *m_detailRows),
              QStringLiteral("Move Transactions"));
    addDetail(*data.FeedbackDefectTable, FeedbackDetailLayouts::defects(lookups, *m_detailRows),
              QStringLiteral("Reworks/Rejects"));
    addDetail(*data.FeedbackDowntimeTable, FeedbackDetailLayouts::downtimes(lookups, *m_detailRows),
              QStringLiteral("Downtimes"));

    auto* notes = new DataMemo(m_pages);
    notes->setObjectName(QStringLiteral("NotesMemo"));
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notes->bind(*data.FeedbackDS, QStringLiteral("Notes"));
    m_pages->addTab(notes, QStringLiteral("Notes"));

    m_flexible = new FlexibleFieldsTab(m_module, m_pages);
    m_pages->addTab(m_flexible, QStringLiteral("Flexible Fields"));
    m_pages->setCurrentIndex(0);
}

void LaborFeedbackScreen::showList()
{
    const int recordId = TLaborFeedbackLookup::choose(this, m_module.productionDatabase());
    // Searched even for 0: like every move, the search ends a pending edit first.
    runAtBoundary([&] { m_module.workshop().FeedbackTable->locate(recordId); });
}

} // namespace torvel
