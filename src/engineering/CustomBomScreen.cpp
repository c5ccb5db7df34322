/*
 * Builds the custom BOM screen: a toolbar and header fields bound to the BOM data source, and a
 * component tab whose grid edits the node rows of the BOM detail cursor. The list routine and the
 * product button both go through lookups, and the chosen part's stock code is written into the
 * header. The nodes' drawing settings sit in hidden columns but keep their choice and colour
 * editors. The product button and the page's add and remove buttons are handed to setEditStateSet
 * together with the header cursor.
 */
#include "CustomBomScreen.h"

#include "BomNodeAdder.h"
#include "CustomBomNodeStyle.h"

#include "data/EngineeringData.h"
#include "data/ProductionDataModule.h"
#include "lookups/LookupCalls.h"
#include "screens/DetailLinesModel.h"
#include "screens/DetailLinesPage.h"
#include "screens/FieldsGroup.h"
#include "screens/ScreenButtons.h"
#include "widgets/DataGrid.h"
#include "widgets/DataLabel.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DatasetToolbar.h"
#include "widgets/GridChoiceColumn.h"
#include "widgets/GridColorColumn.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel {

using namespace ScreenButtons;

namespace {
// Node columns: shown, then defined but hidden (the tree's drawing settings).
const QList<GridSourceModel::Column> NodeColumns = {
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
// Index of COLOR in NodeColumns; every column from here on is hidden. If NodeColumns is reordered,
// this value must move with it, or shown columns get hidden.
constexpr int FirstHiddenColumn = 8;

// The node's drawing settings are chosen, not typed: a colour from the
// colour dialog, the names from their lists.
void setStyleEditors(DataGrid& grid)
{
    grid.setRowIndicatorVisible(true);
    // The colour column reads and writes through the pair of conversions, so the cell works with a
    // QColor while the row keeps the packed integer, and an empty cell stays NULL.
    grid.setColumnDelegate(grid.columnOf(u"COLOR"),
                           new GridColorColumn(grid, {CustomBomNodeStyle::colorOf, CustomBomNodeStyle::storedColor}));
    const QList<std::pair<QString, QStringList>> choices = {
        {QStringLiteral("TYPE"), CustomBomNodeStyle::shapes()},
        {QStringLiteral("ALIGN"), CustomBomNodeStyle::textAlignments()},
        {QStringLiteral("IMAGEALIGN"), CustomBomNodeStyle::imageAlignments()},
    };
    // Columns are found by field name, not by position, so these editors are set even though the
    // columns are hidden.
    for (const auto& [field, names] : choices) {
        grid.setLookupColumn(grid.columnOf(field), GridChoiceColumn::of(field, names));
    }
}
} // namespace

CustomBomScreen::CustomBomScreen(ProductionDataModule& module, QWidget* parent)
    : RecordScreen(QStringLiteral("CustomBomScreen"), parent), m_module(module)
{
    EngineeringData& data = module.engineering();
    TableCursor& boms = *data.BOMTable;
    DataSource& source = *data.BOMDS;
    createToolbar(source, QStringLiteral("BOM"));
    setListRoutine(boms, [this] { return ListAnswer(Lookups::bomLookup(this, m_module)); });

    FieldsGroup* box = new FieldsGroup(QStringLiteral("BOMGroup"), QStringLiteral("Custom BOM"), source, this);
    box->addRow(QStringLiteral("BOM Code"),
           box->bound<DataLineEdit>(QStringLiteral("BOMCodeEdit"), QStringLiteral("BOMCode")));
    box->addRow(QStringLiteral("Description"),
           box->bound<DataLineEdit>(QStringLiteral("BOMDescriptionEdit"), QStringLiteral("BOMDescription")));
    auto* product = new QWidget(box);
    product->setObjectName(QStringLiteral("BOMProductEdit"));
    auto* productRow = new QHBoxLayout(product);
    productRow->setContentsMargins(0, 0, 0, 0);
    productRow->addWidget(boundControl<DataLineEdit>(product, QStringLiteral("BOMStockCodeEdit"), source,
                                              QStringLiteral("StockCode")));
    productRow->addWidget(boundControl<DataLabel>(product, QStringLiteral("BOMProductNameLabel"), source,
                                           QStringLiteral("InventoryName")),
                          1);
    QToolButton* productButton = box->lookupButton(QStringLiteral("BOMProductBtn"));
    // The lookup result goes into the header's StockCode field; the label beside the edit shows
    // the bound InventoryName.
    connectStep(productButton, [this, box] {
        box->writeChosen(QStringLiteral("StockCode"), Lookups::partLookup(this, m_module));
    });
    box->addRow(QStringLiteral("Stock Code/Product Name"), product, productButton);

    TableCursor& nodes = *data.BOMDetailTable;
    auto* page = new DetailLinesPage(nodes, DetailLinesPage::Names::withPrefix(QStringLiteral("BOMNode"), QStringLiteral("Page")),
                                     NodeColumns, DetailLinesPage::ButtonFace::Text, this);
    // Name and unit come with the chosen part, so they are shown but cannot be typed.
    page->model()->setFieldReadOnly(QStringLiteral("InventoryName"));
    page->model()->setFieldReadOnly(QStringLiteral("UnitName"));
    for (int column = FirstHiddenColumn; column < NodeColumns.size(); ++column) {
        page->grid()->setColumnVisible(column, false);
    }
    setStyleEditors(*page->grid());
    // New nodes are made by BomNodeAdder on the detail cursor, and its result is returned to the
    // page.
    page->setAddStep([&nodes] { return BomNodeAdder(nodes).add(); });

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("BOMTabs"));
    tabs->addTab(page, QStringLiteral("Component List"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar());
    layout->addWidget(box);
    layout->addWidget(tabs, 1);

    // Called last, once the product button and the page's buttons exist.
    setEditStateSet(boms, {productButton, page->addButton(), page->removeButton()});
}

} // namespace torvel
