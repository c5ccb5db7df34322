#include "RoutingPlanScreen.h"

#include "data/EngineeringData.h"
#include "data/ProductionDataModule.h"
#include "lookups/LookupCalls.h"
#include "screens/DetailLinesPage.h"
#include "screens/ScreenParts.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DataMemo.h"
#include "widgets/DatasetToolbar.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel {

using namespace ScreenParts;

RoutingPlanScreen::RoutingPlanScreen(ProductionDataModule& module, QWidget* parent)
    : RecordScreen(QStringLiteral("RoutingPlanScreen"), parent), m_module(module)
{
    EngineeringData& data = module.engineering();
    TableCursor& plans = *data.RoutingTable;
    DataSource& source = *data.RoutingDS;
    createToolbar(source, QStringLiteral("Routing"));
    setListRoutine(plans, [this] { return ListAnswer(Lookups::routingPlanLookup(this, m_module)); });

    QGroupBox* box = group(this, QStringLiteral("RoutingGroup"), QStringLiteral("Routing"));
    auto* form = new QFormLayout(box);
    addRow(form, QStringLiteral("Routing Code"),
           bound<DataLineEdit>(box, QStringLiteral("RoutingCodeEdit"), source, QStringLiteral("RoutingCode")));
    auto* type = bound<DataLineEdit>(box, QStringLiteral("RoutingTypeEdit"), source, QStringLiteral("RoutingTypeName"));
    type->setReadOnly(true);
    QToolButton* typeButton = lookupButton(box, QStringLiteral("RoutingTypeBtn"));
    connectStep(typeButton, [this, &plans] {
        writeChosen(plans, QStringLiteral("RoutingTypeID"),
                    Lookups::routingPlanTypeLookup(this, m_module));
    });
    addLookupRow(form, QStringLiteral("Routing Type"), type, typeButton);
    addRow(form, QStringLiteral("Routing Description"),
           bound<DataLineEdit>(box, QStringLiteral("RoutingDescriptionEdit"), source,
                               QStringLiteral("RoutingDescription")));

    TableCursor& lines = *data.RoutingOperationTable;
    auto* plan = new DetailLinesPage(lines, DetailLinesPage::Names::withPrefix(QStringLiteral("RoutingOperation"), QStringLiteral("Page")),
                                     {{QStringLiteral("Order"), QStringLiteral("#")},
                                            {QStringLiteral("WorkCenterName"), QStringLiteral("Work Center")},
                                            {QStringLiteral("OperationCode"), QStringLiteral("Code")},
                                            {QStringLiteral("OperationName"), QStringLiteral("Operation Name")}},
                                     DetailLinesPage::ButtonFace::Text, this);
    plan->setLookupColumn(QStringLiteral("WorkCenterName"));
    plan->setLookupColumn(QStringLiteral("OperationName"));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("RoutingTabs"));
    tabs->addTab(plan, QStringLiteral("Operation Plan"));
    tabs->addTab(bound<DataMemo>(tabs, QStringLiteral("RoutingInstructionsMemo"), source,
                                 QStringLiteral("Instructions")),
                 QStringLiteral("Instructions"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar());
    layout->addWidget(box);
    layout->addWidget(tabs, 1);

    setEditStateSet(plans, {typeButton, plan->addButton(), plan->removeButton()});
}

} // namespace torvel
