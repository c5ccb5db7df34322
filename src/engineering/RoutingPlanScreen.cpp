/*
 * Builds the routing plan screen over the routing data source: header fields for code, type and
 * description, an operation-plan tab over the routing operation cursor, and an instructions memo
 * bound to the header. The type and the lines' work center and operation name are picked from
 * lookups, not typed. The type button and the plan's add and remove buttons go to setEditStateSet
 * with the plan cursor.
 */
#include "RoutingPlanScreen.h"

#include "data/EngineeringData.h"
#include "data/ProductionDataModule.h"
#include "lookups/LookupCalls.h"
#include "screens/DetailLinesPage.h"
#include "screens/FieldsGroup.h"
#include "screens/ScreenButtons.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DataMemo.h"
#include "widgets/DatasetToolbar.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel {

using namespace ScreenButtons;

RoutingPlanScreen::RoutingPlanScreen(ProductionDataModule& module, QWidget* parent)
    : RecordScreen(QStringLiteral("RoutingPlanScreen"), parent), m_module(module)
{
    EngineeringData& data = module.engineering();
    TableCursor& plans = *data.RoutingTable;
    DataSource& source = *data.RoutingDS;
    createToolbar(source, QStringLiteral("Routing"));
    // The list routine opens the routing plan lookup, and its answer is wrapped as a ListAnswer
    // for the record screen.
    setListRoutine(plans, [this] { return ListAnswer(Lookups::routingPlanLookup(this, m_module)); });

    FieldsGroup* box = new FieldsGroup(QStringLiteral("RoutingGroup"), QStringLiteral("Routing"), source, this);
    box->addRow(QStringLiteral("Routing Code"),
           box->bound<DataLineEdit>(QStringLiteral("RoutingCodeEdit"), QStringLiteral("RoutingCode")));
    // The edit shows RoutingTypeName read-only, while the button writes the chosen ID into
    // RoutingTypeID, so the type is never set by typing a name.
    auto* type = box->bound<DataLineEdit>(QStringLiteral("RoutingTypeEdit"), QStringLiteral("RoutingTypeName"));
    type->setReadOnly(true);
    QToolButton* typeButton = box->lookupButton(QStringLiteral("RoutingTypeBtn"));
    connectStep(typeButton, [this, box] {
        box->writeChosen(QStringLiteral("RoutingTypeID"),
                    Lookups::routingPlanTypeLookup(this, m_module));
    });
    box->addRow(QStringLiteral("Routing Type"), type, typeButton);
    box->addRow(QStringLiteral("Routing Description"),
           box->bound<DataLineEdit>(QStringLiteral("RoutingDescriptionEdit"), QStringLiteral("RoutingDescription")));

    TableCursor& lines = *data.RoutingOperationTable;
    auto* plan = new DetailLinesPage(lines, DetailLinesPage::Names::withPrefix(QStringLiteral("RoutingOperation"), QStringLiteral("Page")),
                                     {{QStringLiteral("Order"), QStringLiteral("#")},
                                            {QStringLiteral("WorkCenterName"), QStringLiteral("Work Center")},
                                            {QStringLiteral("OperationCode"), QStringLiteral("Code")},
                                            {QStringLiteral("OperationName"), QStringLiteral("Operation Name")}},
                                     DetailLinesPage::ButtonFace::Text, this);
    // Lookup editors are set on the two name columns only; Order and OperationCode stay plain
    // cells.
    plan->setLookupColumn(QStringLiteral("WorkCenterName"));
    plan->setLookupColumn(QStringLiteral("OperationName"));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("RoutingTabs"));
    tabs->addTab(plan, QStringLiteral("Operation Plan"));
    tabs->addTab(boundControl<DataMemo>(tabs, QStringLiteral("RoutingInstructionsMemo"), source,
                                 QStringLiteral("Instructions")),
                 QStringLiteral("Instructions"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar());
    layout->addWidget(box);
    // Stretch 1 gives the tabs all spare height, while the toolbar and header keep their natural
    // size.
    layout->addWidget(tabs, 1);

    setEditStateSet(plans, {typeButton, plan->addButton(), plan->removeButton()});
}

} // namespace torvel
