#include "PartBomScreen.h"

#include "ComponentLineAdder.h"
#include "PartRouteCopy.h"

#include "data/EngineeringData.h"
#include "data/ProductionDataModule.h"
#include "lookups/LookupCalls.h"
#include "resources/ScreenParts.h"
#include "widgets/DataGrid.h"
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
using Kind = DatasetActions::Kind;

PartBomScreen::PartBomScreen(ProductionDataModule& module, QWidget* parent)
    : QWidget(parent), m_module(module), m_data(module.engineering())
{
    setObjectName(QStringLiteral("PartBomScreen"));
    const Toolbar toolbar = createToolbar(
        this, *m_data.PartDS, QStringLiteral("Parts"),
        {Kind::First, Kind::Prior, Kind::Next, Kind::Last, Kind::Edit, Kind::Post, Kind::Cancel, Kind::Refresh});
    connectStep(toolbar.list, [this] {
        moveToChosen(*m_data.PartTable, Lookups::partLookup(this, m_module));
    });
    m_bomAction = addToolbarAction(toolbar, QStringLiteral("PartsBOM"), QStringLiteral("BOM"));

    QList<QWidget*> editStateButtons;
    QWidget* partGroup = createPartGroup(editStateButtons);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PartTabs"));
    tabs->addTab(createComponentPage(editStateButtons), QStringLiteral("Component List"));
    tabs->addTab(createOperationsPage(editStateButtons), QStringLiteral("Operations"));
    tabs->addTab(bound<DataMemo>(tabs, QStringLiteral("PartBOMNotesMemo"), *m_data.PartDS, QStringLiteral("BOMNotes")),
                 QStringLiteral("Notes"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar.bar);
    layout->addWidget(partGroup);
    layout->addWidget(tabs, 1);

    auto* editState = new EditStateButtons(*m_data.PartTable, this);
    editState->add(editStateButtons);
}

QWidget* PartBomScreen::createPartGroup(QList<QWidget*>& editStateButtons)
{
    QGroupBox* box = group(this, QStringLiteral("PartGroup"), QStringLiteral("Standard Bill Of Materials"));
    DataSource& source = *m_data.PartDS;
    auto* form = new QFormLayout(box);
    const std::pair<const char*, const char*> shown[] = {
        {"PartStockCodeEdit", "StockCode"}, {"PartNameEdit", "InventoryName"}, {"PartUnitEdit", "UnitCode"}};
    const QString captions[] = {QStringLiteral("Stock Code"), QStringLiteral("Part Name"),
                                QStringLiteral("Unit Of Mea.")};
    for (int i = 0; i < 3; ++i) {
        auto* edit = bound<DataLineEdit>(box, QString::fromLatin1(shown[i].first), source,
                                         QString::fromLatin1(shown[i].second));
        edit->setReadOnly(true);
        edit->setEnabled(false);
        addRow(form, captions[i], edit);
    }
    auto* type = bound<DataLineEdit>(box, QStringLiteral("PartBOMTypeEdit"), source, QStringLiteral("BOMTypeName"));
    type->setReadOnly(true);
    QToolButton* typeButton = lookupButton(box, QStringLiteral("PartBOMTypeBtn"));
    connectStep(typeButton, [this] {
        writeChosen(*m_data.PartTable, QStringLiteral("BOMTypeID"),
                    Lookups::bomTypeLookup(this, m_module));
    });
    addLookupRow(form, QStringLiteral("BOM Type"), type, typeButton);
    editStateButtons << typeButton;
    return box;
}

QWidget* PartBomScreen::createComponentPage(QList<QWidget*>& editStateButtons)
{
    TableCursor& lines = *m_data.ComponentListTable;
    const LinesPage page = createLinesPage(this, QStringLiteral("PartComponent"), lines,
                                           {{QStringLiteral("ComponentStockCode"), QStringLiteral("Stock Code")},
                                            {QStringLiteral("InventoryName"), QStringLiteral("Inventory Name")},
                                            {QStringLiteral("Quantity"), QStringLiteral("Quantity")},
                                            {QStringLiteral("UnitName"), QStringLiteral("Unit Of Mea.")}});
    m_componentGrid = page.grid;
    connectStep(page.add, [this] { addComponent(); });
    connectStep(page.remove, [&lines] { removeCurrentLine(lines); });
    editStateButtons << page.add << page.remove;
    return page.page;
}

QWidget* PartBomScreen::createOperationsPage(QList<QWidget*>& editStateButtons)
{
    TableCursor& lines = *m_data.PartOperationsTable;
    const LinesPage page = createLinesPage(this, QStringLiteral("PartOperation"), lines,
                                           {{QStringLiteral("Order"), QStringLiteral("#")},
                                            {QStringLiteral("PreviousOperationNeeded"), QStringLiteral("Prev.Op. #")},
                                            {QStringLiteral("OperationCode"), QStringLiteral("Code")},
                                            {QStringLiteral("OperationName"), QStringLiteral("Operation Name")},
                                            {QStringLiteral("ResourceGroupName"), QStringLiteral("Machine Group")},
                                            {QStringLiteral("ArriveTime"), QStringLiteral("Arrive Time")},
                                            {QStringLiteral("SetupTime"), QStringLiteral("Setup Time")},
                                            {QStringLiteral("StandardTime"), QStringLiteral("Standard Time")},
                                            {QStringLiteral("Overlap"), QStringLiteral("Overlap %")},
                                            {QStringLiteral("WorkCenterName"), QStringLiteral("Work Center")}});
    for (const char* lookup : {"OperationName", "ResourceGroupName", "WorkCenterName"}) {
        setLookupColumn(page, lines, QString::fromLatin1(lookup));
    }
    connectInsertRemove(page, lines);
    QToolButton* routeButton = lineButton(page.page, QStringLiteral("PartRouteBtn"), QStringLiteral("Route"),
                                          QStringLiteral("Copy the operations of a routing plan"));
    page.buttons->insertWidget(2, routeButton);
    connectStep(routeButton, [this] { route(); });
    editStateButtons << page.add << page.remove << routeButton;
    return page.page;
}

void PartBomScreen::addComponent()
{
    ComponentLineAdder adder(*m_data.ComponentListTable);
    if (adder.add([this] { return Lookups::partLookup(this, m_module); })) {
        m_componentGrid->setFocus();
    }
}

void PartBomScreen::route()
{
    const Lookups::Code code = Lookups::routingPlanLookup(this, m_module);
    if (code) {
        PartRouteCopy(*m_data.RouitingLooQuery, *m_data.PartTable, *m_data.PartOperationsTable).copy(*code);
    }
}

} // namespace torvel
