#include "CustomBomScreen.h"

#include "BomNodeAdder.h"
#include "CustomBomNodeStyle.h"

#include "data/EngineeringData.h"
#include "data/ProductionDataModule.h"
#include "lookups/LookupCalls.h"
#include "resources/DetailLinesModel.h"
#include "resources/ScreenParts.h"
#include "widgets/DataGrid.h"
#include "widgets/DataLabel.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DatasetToolbar.h"
#include "widgets/EditStateButtons.h"
#include "widgets/GridChoiceColumn.h"
#include "widgets/GridColorColumn.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel {

using namespace ScreenParts;

namespace {
// Node columns: shown, then defined but hidden (the tree's drawing settings).
const QList<GridColumn> NodeColumns = {
    {QStringLiteral("ID"), QStringLiteral("ID")},
    {QStringLiteral("PARENT"), QStringLiteral("Parent")},
    {QStringLiteral("Level"), QStringLiteral("Level")},
    {QStringLiteral("StockCode"), QStringLiteral("Stock Code")},
    {QStringLiteral("InventoryName"), QStringLiteral("Inventory Name")},
    {QStringLiteral("Quantity"), QStringLiteral("Quantity")},
    {QStringLiteral("UnitName"), QStringLiteral("Unit of Mea.")},
    {QStringLiteral("LeadTime"), QStringLiteral("Lead Time")},
    {QStringLiteral("COLOR"), QStringLiteral("Color")},
    {QStringLiteral("TYPE"), QStringLiteral("Shape")},
    {QStringLiteral("ALIGN"), QStringLiteral("Align")},
    {QStringLiteral("IMAGE"), QStringLiteral("Image Index")},
    {QStringLiteral("IMAGEALIGN"), QStringLiteral("Image Alignment")},
    {QStringLiteral("WIDTH"), QStringLiteral("Width")},
    {QStringLiteral("HEIGHT"), QStringLiteral("Height")},
};
constexpr int FirstHiddenColumn = 8;

// The node's drawing settings are chosen, not typed: a colour from the
// colour dialog, the names from their lists.
void setStyleEditors(DataGrid& grid)
{
    grid.setRowIndicatorVisible(true);
    grid.setColumnDelegate(grid.columnOf(u"COLOR"),
                           new GridColorColumn(grid, {CustomBomNodeStyle::colorOf, CustomBomNodeStyle::storedColor}));
    const QList<std::pair<QString, QStringList>> choices = {
        {QStringLiteral("TYPE"), CustomBomNodeStyle::shapes()},
        {QStringLiteral("ALIGN"), CustomBomNodeStyle::textAlignments()},
        {QStringLiteral("IMAGEALIGN"), CustomBomNodeStyle::imageAlignments()},
    };
    for (const auto& [field, names] : choices) {
        grid.setLookupColumn(grid.columnOf(field), GridChoiceColumn::of(field, names));
    }
}
} // namespace

CustomBomScreen::CustomBomScreen(ProductionDataModule& module, QWidget* parent) : QWidget(parent), m_module(module)
{
    setObjectName(QStringLiteral("CustomBomScreen"));
    EngineeringData& data = module.engineering();
    TableCursor& boms = *data.BOMTable;
    DataSource& source = *data.BOMDS;
    const Toolbar toolbar = createToolbar(this, source, QStringLiteral("BOM"));
    connectStep(toolbar.list, [this, &boms] {
        moveToChosen(boms, Lookups::bomLookup(this, m_module));
    });

    QGroupBox* box = group(this, QStringLiteral("BOMGroup"), QStringLiteral("Custom BOM"));
    auto* form = new QFormLayout(box);
    addRow(form, QStringLiteral("BOM Code"),
           bound<DataLineEdit>(box, QStringLiteral("BOMCodeEdit"), source, QStringLiteral("BOMCode")));
    addRow(form, QStringLiteral("Description"),
           bound<DataLineEdit>(box, QStringLiteral("BOMDescriptionEdit"), source, QStringLiteral("BOMDescription")));
    auto* product = new QWidget(box);
    product->setObjectName(QStringLiteral("BOMProductEdit"));
    auto* productRow = new QHBoxLayout(product);
    productRow->setContentsMargins(0, 0, 0, 0);
    productRow->addWidget(bound<DataLineEdit>(product, QStringLiteral("BOMStockCodeEdit"), source,
                                              QStringLiteral("StockCode")));
    productRow->addWidget(bound<DataLabel>(product, QStringLiteral("BOMProductNameLabel"), source,
                                           QStringLiteral("InventoryName")),
                          1);
    QToolButton* productButton = lookupButton(box, QStringLiteral("BOMProductBtn"));
    connectStep(productButton, [this, &boms] {
        writeChosen(boms, QStringLiteral("StockCode"), Lookups::partLookup(this, m_module));
    });
    addLookupRow(form, QStringLiteral("Stock Code/Product Name"), product, productButton);

    TableCursor& nodes = *data.BOMDetailTable;
    const LinesPage page = createLinesPage(this, QStringLiteral("BOMNode"), nodes, NodeColumns);
    page.model->setFieldReadOnly(QStringLiteral("InventoryName"));
    page.model->setFieldReadOnly(QStringLiteral("UnitName"));
    for (int column = FirstHiddenColumn; column < NodeColumns.size(); ++column) {
        page.grid->setColumnVisible(column, false);
    }
    DataGrid* grid = page.grid;
    setStyleEditors(*grid);
    connectStep(page.add, [&nodes, grid] {
        if (BomNodeAdder(nodes).add()) {
            grid->setFocus();
        }
    });
    connectStep(page.remove, [&nodes] { removeCurrentLine(nodes); });

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("BOMTabs"));
    tabs->addTab(page.page, QStringLiteral("Component List"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar.bar);
    layout->addWidget(box);
    layout->addWidget(tabs, 1);

    auto* editState = new EditStateButtons(boms, this);
    editState->add(QList<QWidget*>{productButton, page.add, page.remove});
}

} // namespace torvel
