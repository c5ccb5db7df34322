/*
 * Builds the part BOM screen over the part cursor: a toolbar with navigation, edit, post, cancel
 * and refresh, a header of read-only part fields with a BOM type lookup, and tabs for components,
 * operations and notes. Each create* helper appends the buttons it makes to one list, which the
 * constructor then passes to setEditStateSet, so the helpers must run before that call. Components
 * are added through a part lookup, and the Route button copies a chosen routing plan's lines into
 * the part's operations.
 */
#include "PartBomScreen.h"

#include "ComponentLineAdder.h"
#include "PartRouteCopy.h"

#include "data/EngineeringData.h"
#include "data/ProductionDataModule.h"
#include "lookups/LookupCalls.h"
#include "screens/DetailLinesPage.h"
#include "screens/FieldsGroup.h"
#include "screens/ScreenButtons.h"
#include "widgets/DataGrid.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DataMemo.h"
#include "widgets/DatasetToolbar.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel {

using namespace ScreenButtons;
using Kind = DatasetActions::Kind;

PartBomScreen::PartBomScreen(ProductionDataModule& module, QWidget* parent)
    : RecordScreen(QStringLiteral("PartBomScreen"), parent), m_module(module), m_data(module.engineering())
{
    // The action list leaves out insert and delete, so this toolbar can neither create nor remove
    // a part.
    createToolbar(*m_data.PartDS, QStringLiteral("Parts"), {},
        {Kind::First, Kind::Prior, Kind::Next, Kind::Last, Kind::Edit, Kind::Post, Kind::Cancel, Kind::Refresh});
    setListRoutine(*m_data.PartTable, [this] { return ListAnswer(Lookups::partLookup(this, m_module)); });
    // The BOM action is only placed in the toolbar here; whatever it opens is connected outside
    // this class.
    m_bomAction = addToolbarAction(QStringLiteral("BOM"));

    QList<QWidget*> editStateButtons;
    QWidget* partGroup = createPartGroup(editStateButtons);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PartTabs"));
    tabs->addTab(createComponentPage(editStateButtons), QStringLiteral("Component List"));
    tabs->addTab(createOperationsPage(editStateButtons), QStringLiteral("Operations"));
    tabs->addTab(boundControl<DataMemo>(tabs, QStringLiteral("PartBOMNotesMemo"), *m_data.PartDS, QStringLiteral("BOMNotes")),
                 QStringLiteral("Notes"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar());
    layout->addWidget(partGroup);
    layout->addWidget(tabs, 1);

    setEditStateSet(*m_data.PartTable, editStateButtons);
}

QWidget* PartBomScreen::createPartGroup(QList<QWidget*>& editStateButtons)
{
    auto* box = new FieldsGroup(QStringLiteral("PartGroup"), QStringLiteral("Standard Bill Of Materials"),
                                *m_data.PartDS, this);
    const std::pair<const char*, const char*> shown[] = {
        {"PartStockCodeEdit", "StockCode"}, {"PartNameEdit", "InventoryName"}, {"PartUnitEdit", "UnitCode"}};
    const QString captions[] = {QStringLiteral("Stock Code"), QStringLiteral("Part Name"),
                                QStringLiteral("Unit Of Mea.")};
    // shown and captions are read pairwise by index; the bound of 3 matches the length of both
    // arrays.
    for (int i = 0; i < 3; ++i) {
        auto* edit = box->bound<DataLineEdit>(QString::fromLatin1(shown[i].first), QString::fromLatin1(shown[i].second));
        // Stock code, name and unit are both read-only and disabled; they only display the current
        // part.
        edit->setReadOnly(true);
        edit->setEnabled(false);
        box->addRow(captions[i], edit);
    }
    // The type name edit is read-only but stays enabled; the type changes only through the button,
    // which writes BOMTypeID.
    auto* type = box->bound<DataLineEdit>(QStringLiteral("PartBOMTypeEdit"), QStringLiteral("BOMTypeName"));
    type->setReadOnly(true);
    QToolButton* typeButton = box->lookupButton(QStringLiteral("PartBOMTypeBtn"));
    connectStep(typeButton,
                [this, box] { box->writeChosen(QStringLiteral("BOMTypeID"), Lookups::bomTypeLookup(this, m_module)); });
    box->addRow(QStringLiteral("BOM Type"), type, typeButton);
    editStateButtons << typeButton;
    return box;
}

QWidget* PartBomScreen::createComponentPage(QList<QWidget*>& editStateButtons)
{
    TableCursor& lines = *m_data.ComponentListTable;
    auto* page = new DetailLinesPage(lines, DetailLinesPage::Names::withPrefix(QStringLiteral("PartComponent"), QStringLiteral("Page")),
                                     {{QStringLiteral("ComponentStockCode"), QStringLiteral("Stock Code")},
                                            {QStringLiteral("InventoryName"), QStringLiteral("Inventory Name")},
                                            {QStringLiteral("Quantity"), QStringLiteral("Quantity")},
                                            {QStringLiteral("UnitName"), QStringLiteral("Unit Of Mea.")}},
                                     DetailLinesPage::ButtonFace::Text, this);
    // The page's add step takes its result from addComponent, which lets the user pick the part.
    page->setAddStep([this] { return addComponent(); });
    editStateButtons << page->addButton() << page->removeButton();
    return page;
}

QWidget* PartBomScreen::createOperationsPage(QList<QWidget*>& editStateButtons)
{
    TableCursor& lines = *m_data.PartOperationsTable;
    auto* page = new DetailLinesPage(lines, DetailLinesPage::Names::withPrefix(QStringLiteral("PartOperation"), QStringLiteral("Page")),
                                     {{QStringLiteral("Order"), QStringLiteral("#")},
                                            {QStringLiteral("PreviousOperationNeeded"), QStringLiteral("Prev.Op. #")},
                                            {QStringLiteral("OperationCode"), QStringLiteral("Code")},
                                            {QStringLiteral("OperationName"), QStringLiteral("Operation Name")},
                                            {QStringLiteral("ResourceGroupName"), QStringLiteral("Machine Group")},
                                            {QStringLiteral("ArriveTime"), QStringLiteral("Arrive Time")},
                                            {QStringLiteral("SetupTime"), QStringLiteral("Setup Time")},
                                            {QStringLiteral("StandardTime"), QStringLiteral("Standard Time")},
                                            {QStringLiteral("Overlap"), QStringLiteral("Overlap %")},
                                            {QStringLiteral("WorkCenterName"), QStringLiteral("Work Center")}},
                                     DetailLinesPage::ButtonFace::Text, this);
    // These three name columns get lookup editors instead of free text.
    for (const char* lookup : {"OperationName", "ResourceGroupName", "WorkCenterName"}) {
        page->setLookupColumn(QString::fromLatin1(lookup));
    }
    QToolButton* routeButton = lineButton(page, QStringLiteral("PartRouteBtn"), QStringLiteral("Route"),
                                          QStringLiteral("Copy the operations of a routing plan"));
    page->insertButton(2, routeButton);
    connectStep(routeButton, [this] { route(); });
    // Route joins the edit-state list along with add and remove, so setEditStateSet treats all
    // three alike.
    editStateButtons << page->addButton() << page->removeButton() << routeButton;
    return page;
}

bool PartBomScreen::addComponent()
{
    ComponentLineAdder adder(*m_data.ComponentListTable);
    // The lookup is passed as a callback, so ComponentLineAdder decides when, and whether, to ask
    // for the part; the bool it returns goes back to the page's add step.
    return adder.add([this] { return Lookups::partLookup(this, m_module); });
}

void PartBomScreen::route()
{
    // An empty code means no plan was chosen, and nothing is copied. Otherwise the plan lines go
    // into the current part's operations, and the count that copy returns is not used.
    const Lookups::Code code = Lookups::routingPlanLookup(this, m_module);
    if (code) {
        PartRouteCopy(*m_data.RouitingLooQuery, *m_data.PartTable, *m_data.PartOperationsTable).copy(*code);
    }
}

} // namespace torvel
