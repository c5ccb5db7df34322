/*
 * Builds the work-order record screen: a toolbar over WODS with an extra Print action, the fields
 * group, and tabs for the routing lines, the picking list and the instructions. Buttons that
 * change lines join an edit-state set tied to WOTable. Choosing a routing plan in the fields group
 * regenerates the routing lines, and Print renders the current record with the traveler report.
 */
#include "WorkOrderScreen.h"

#include "InstructionsEditor.h"
#include "PickingListTab.h"
#include "RoutingGenerator.h"
#include "RoutingLinesTab.h"
#include "TProductionWorkorderReportForm.h"
#include "TWorkOrderLookup.h"
#include "WorkOrderFieldsGroup.h"

#include "data/ProductionDataModule.h"
#include "data/WorkOrderData.h"
#include "widgets/DatasetToolbar.h"
#include "widgets/ErrorBoundary.h"

#include <QAction>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel {

WorkOrderScreen::WorkOrderScreen(ProductionDataModule& module, QWidget* parent)
    : RecordScreen(QStringLiteral("WorkOrderScreen"), parent), m_module(module)
{
    WorkOrderData& data = module.workOrders();
    createToolbar(*data.WODS, QStringLiteral("WO"), {QStringLiteral("Print")});
    addAboutAction();
    // Searched even for 0: like every move, the search ends a pending edit first.
    setListRoutine(*data.WOTable, [this] { return QVariant(TWorkOrderLookup::choose(this, m_module.productionDatabase())); });

    m_fields = new WorkOrderFieldsGroup(module, this);
    connect(m_fields, &WorkOrderFieldsGroup::routingPlanChosen, this, &WorkOrderScreen::generateRouting);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("WOPageControl"));
    m_routing = new RoutingLinesTab(module, m_pages);
    m_picking = new PickingListTab(module, m_pages);
    m_instructions = new InstructionsEditor(*data.WODS, QStringLiteral("Instructions"), m_pages);
    m_instructions->setObjectName(QStringLiteral("InstructionsEdit"));
    m_pages->addTab(m_routing, QStringLiteral("Routing Plan"));
    m_pages->addTab(m_picking, QStringLiteral("Picking List"));
    m_pages->addTab(m_instructions, QStringLiteral("Instructions"));
    // The Routing Plan tab is the one shown first.
    m_pages->setCurrentIndex(0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar());
    layout->addWidget(m_fields);
    // Stretch factor 1 gives the tabs all spare height, while the toolbar and fields group keep
    // their natural size.
    layout->addWidget(m_pages, 1);

    QList<QWidget*> editState;
    // The fields group's lookup buttons, plus the tab buttons that add, delete or generate lines,
    // form the set tied to WOTable's edit state.
    for (QToolButton* button : m_fields->lookupButtons()) {
        editState.append(button);
    }
    editState << m_routing->addButton() << m_routing->deleteButton() << m_picking->generateButton();
    setEditStateSet(*data.WOTable, editState);
    // Print was requested from createToolbar above, and triggering it runs printReport.
    connect(printAction(), &QAction::triggered, this, &WorkOrderScreen::printReport);
}

void WorkOrderScreen::printReport()
{
    // A new report form is built for each print, in the language from the local settings, and
    // prints the current WOTable row.
    TProductionWorkorderReportForm form(m_module.productionDatabase(), m_module.localSettings().language, this);
    form.printCurrentRecord(*m_module.workOrders().WOTable);
}

void WorkOrderScreen::generateRouting()
{
    // A new generator is made for each chosen plan. When it runs, the fields group has already
    // written RoutingCode into the record.
    runAtBoundary([this] { RoutingGenerator(m_module).generate(); });
}

} // namespace torvel
