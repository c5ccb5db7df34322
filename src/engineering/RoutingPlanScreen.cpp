#include "RoutingPlanScreen.h"

#include "data/EngineeringData.h"
#include "data/ProductionDataModule.h"
#include "lookups/LookupCalls.h"
#include "resources/ScreenParts.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DataMemo.h"
#include "widgets/DatasetToolbar.h"
#include "widgets/EditStateButtons.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel {

using namespace ScreenParts;

RoutingPlanScreen::RoutingPlanScreen(ProductionDataModule& module, QWidget* parent) : QWidget(parent), m_module(module)
{
    setObjectName(QStringLiteral("RoutingPlanScreen"));
    EngineeringData& data = module.engineering();
    TableCursor& plans = *data.RoutingTable;
    DataSource& source = *data.RoutingDS;
    const Toolbar toolbar = createToolbar(this, source, QStringLiteral("Routing"));
    connectStep(toolbar.list, [this, &plans] {
        moveToChosen(plans, Lookups::routingPlanLookup(this, m_module));
    });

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
    const LinesPage plan = createLinesPage(this, QStringLiteral("RoutingOperation"), lines,
                                           {{QStringLiteral("Order"), QStringLiteral("#")},
                                            {QStringLiteral("WorkCenterName"), QStringLiteral("Work Center")},
                                            {QStringLiteral("OperationCode"), QStringLiteral("Code")},
                                            {QStringLiteral("OperationName"), QStringLiteral("Operation Name")}});
    setLookupColumn(plan, lines, QStringLiteral("WorkCenterName"));
    setLookupColumn(plan, lines, QStringLiteral("OperationName"));
    connectInsertRemove(plan, lines);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("RoutingTabs"));
    tabs->addTab(plan.page, QStringLiteral("Operation Plan"));
    tabs->addTab(bound<DataMemo>(tabs, QStringLiteral("RoutingInstructionsMemo"), source,
                                 QStringLiteral("Instructions")),
                 QStringLiteral("Instructions"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar.bar);
    layout->addWidget(box);
    layout->addWidget(tabs, 1);

    auto* editState = new EditStateButtons(plans, this);
    editState->add(QList<QWidget*>{typeButton, plan.add, plan.remove});
}

} // namespace torvel
