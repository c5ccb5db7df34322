#include "WorkOrderScreen.h"

#include "InstructionsEditor.h"
#include "PickingListTab.h"
#include "RoutingGenerator.h"
#include "RoutingLinesTab.h"
#include "TWorkOrderLookup.h"
#include "WorkOrderFieldsGroup.h"

#include "data/ProductionDataModule.h"
#include "data/WorkOrderData.h"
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

WorkOrderScreen::WorkOrderScreen(ProductionDataModule& module, QWidget* parent) : QWidget(parent), m_module(module)
{
    setObjectName(QStringLiteral("WorkOrderScreen"));
    WorkOrderData& data = module.workOrders();
    createToolbar();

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
    m_pages->setCurrentIndex(0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_fields);
    layout->addWidget(m_pages, 1);

    for (QToolButton* button : m_fields->lookupButtons()) {
        m_editStateWidgets.append(button);
    }
    m_editStateWidgets << m_routing->addButton() << m_routing->deleteButton() << m_picking->generateButton();
    m_editState = new EditStateButtons(*data.WOTable, this);
    m_editState->add(m_editStateWidgets);
}

void WorkOrderScreen::createToolbar()
{
    m_actions = new DatasetActions(*m_module.workOrders().WODS, QStringLiteral("WO"), this);
    m_toolbar = new DatasetToolbar(this);
    m_toolbar->setObjectName(QStringLiteral("WOToolbar"));
    m_toolbar->addDatasetActions(*m_actions);
    const auto addAction = [this](const QString& caption) {
        return m_toolbar->addScreenAction(QStringLiteral("WO") + caption, caption);
    };
    m_list = addAction(QStringLiteral("List"));
    m_print = addAction(QStringLiteral("Print"));
    m_help = addAction(QStringLiteral("Help"));
    m_about = addAction(QStringLiteral("About"));
    connect(m_list, &QAction::triggered, this, &WorkOrderScreen::showList);
    connect(m_about, &QAction::triggered, this, &WorkOrderScreen::aboutRequested);
}

void WorkOrderScreen::showList()
{
    const int recordId = TWorkOrderLookup::choose(this, m_module.productionDatabase());
    // Searched even for 0: like every move, the search ends a pending edit first.
    runAtBoundary([&] { m_module.workOrders().WOTable->locate(recordId); });
}

void WorkOrderScreen::generateRouting()
{
    runAtBoundary([this] { RoutingGenerator(m_module).generate(); });
}

} // namespace torvel
