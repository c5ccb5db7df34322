/*
 * Assembles the labor feedback screen. It has a toolbar over FeedbackDS with an extra Print
 * action, the group of record fields, and a tab widget. The tabs hold three detail grids, a notes
 * memo and the flexible fields. All three detail layouts share one FeedbackDetailRows object owned
 * by the screen. Once the pages exist, the fields group's lookup buttons and every detail tab's
 * add and remove buttons are registered as one edit-state set on FeedbackTable.
 */
#include "LaborFeedbackScreen.h"

#include "FeedbackDetailLayouts.h"
#include "FeedbackDetailRows.h"
#include "FeedbackDetailTab.h"
#include "FeedbackFieldsGroup.h"
#include "FlexibleFieldsTab.h"
#include "TLaborFeedbackLookup.h"
#include "TLaborFeedbackReportForm.h"

#include "data/ProductionDataModule.h"
#include "data/WorkshopData.h"
#include "widgets/DataMemo.h"
#include "widgets/DatasetToolbar.h"

#include <QAction>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel {

LaborFeedbackScreen::LaborFeedbackScreen(ProductionDataModule& module, QWidget* parent)
    : RecordScreen(QStringLiteral("LaborFeedbackScreen"), parent), m_module(module),
      m_detailRows(std::make_unique<FeedbackDetailRows>(module, this))
{
    WorkshopData& data = module.workshop();
    createToolbar(*data.FeedbackDS, QStringLiteral("Feedback"), {QStringLiteral("Print")});
    // Searched even for 0: like every move, the search ends a pending edit first.
    setListRoutine(*data.FeedbackTable,
                   [this] { return QVariant(TLaborFeedbackLookup::choose(this, m_module.productionDatabase())); });
    m_fields = new FeedbackFieldsGroup(module, this);
    // Must run before the edit-state loop below, because that loop reads the tabs that createPages
    // appends to m_detailTabs.
    createPages();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar());
    layout->addWidget(m_fields);
    layout->addWidget(m_pages, 1);

    // The lookup buttons come first, then each detail tab's add and remove buttons in tab order.
    // The three detail tabs contribute six buttons.
    QList<QWidget*> editState;
    for (QToolButton* button : m_fields->lookupButtons()) {
        editState.append(button);
    }
    for (FeedbackDetailTab* tab : m_detailTabs) {
        editState << tab->addButton() << tab->removeButton();
    }
    setEditStateSet(*data.FeedbackTable, editState);
    connect(printAction(), &QAction::triggered, this, &LaborFeedbackScreen::printReport);
}

void LaborFeedbackScreen::printReport()
{
    // Prints the record FeedbackTable is currently on, in the language taken from the local
    // settings.
    TLaborFeedbackReportForm form(m_module.productionDatabase(), m_module.localSettings().language, this);
    form.printCurrentRecord(*m_module.workshop().FeedbackTable);
}

LaborFeedbackScreen::~LaborFeedbackScreen() = default;

void LaborFeedbackScreen::createPages()
{
    WorkshopData& data = m_module.workshop();
    LookupTables& lookups = m_module.lookups();
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("FeedbackPageControl"));

    // Each tab is kept in m_detailTabs and also added as a page, so the page order and the
    // edit-state order both follow the order of the addDetail calls.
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

    // Notes is a column of the feedback record itself, so it is bound through FeedbackDS rather
    // than through a detail table.
    auto* notes = new DataMemo(m_pages);
    notes->setObjectName(QStringLiteral("NotesMemo"));
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notes->bind(*data.FeedbackDS, QStringLiteral("Notes"));
    m_pages->addTab(notes, QStringLiteral("Notes"));

    m_flexible = new FlexibleFieldsTab(m_module, m_pages);
    m_pages->addTab(m_flexible, QStringLiteral("Flexible Fields"));
    // Opens on the first page, Move Transactions.
    m_pages->setCurrentIndex(0);
}

} // namespace torvel
