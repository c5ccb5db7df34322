/*
 * Shows a part's multi-level bill of materials in a modal dialog, as a chart above a read-only
 * grid over the same working table, with a where-used page beside it. open() fetches the tree
 * data, builds the form and runs it; the first show the program requests explodes the stock code,
 * fills the working table, and reloads the chart and the where-used tables. Chart and grid follow
 * each other's current node through two slots guarded by m_syncing. Chart edits such as caption,
 * move, insert and delete go to BomTreeData. The button bar offers print preview, saving the tree
 * as a custom BOM, and export. Data steps run inside runAtBoundary.
 */
#include "TBOMTreeForm.h"

#include "BomChartNode.h"
#include "BomExportRows.h"
#include "BomTreePrintout.h"
#include "CustomBomCopy.h"

#include "data/BomExplosion.h"
#include "data/BomTreeData.h"
#include "data/BomWhereUsed.h"
#include "data/EngineeringData.h"
#include "data/ProductionDataModule.h"
#include "dataset/DatabaseError.h"
#include "reporting/ExportError.h"
#include "reporting/TableExporter.h"
#include "texts/DialogLanguage.h"
#include "texts/ProductionMessages.h"
#include "widgets/DataGrid.h"
#include "widgets/DatasetModel.h"
#include "widgets/ErrorBoundary.h"
#include "widgets/OrgChart.h"
#include "widgets/Prompter.h"

#include <QApplication>
#include <QShowEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace torvel {

namespace {

const QList<GridSourceModel::Column> TreeColumns = {
    {QStringLiteral("Level"), QStringLiteral("Level")},
    {QStringLiteral("StockCode"), QStringLiteral("Stock Code")},
    {QStringLiteral("InventoryName"), QStringLiteral("Description")},
    {QStringLiteral("Quantity"), QStringLiteral("Quantity")},
    {QStringLiteral("UnitName"), QStringLiteral("Unit of Mea.")},
    {QStringLiteral("QuantityExploded"), QStringLiteral("Exploded")},
    {QStringLiteral("LeadTime"), QStringLiteral("Lead Time")},
    {QStringLiteral("LeadTimeCumulative"), QStringLiteral("LT Cumulative")},
    {QStringLiteral("COLOR"), QStringLiteral("Color")},
    {QStringLiteral("TYPE"), QStringLiteral("Shape")},
    {QStringLiteral("ALIGN"), QStringLiteral("Align")},
    {QStringLiteral("IMAGE"), QStringLiteral("Image Index")},
    {QStringLiteral("IMAGEALIGN"), QStringLiteral("Image Alignment")},
    {QStringLiteral("WIDTH"), QStringLiteral("Width")},
    {QStringLiteral("HEIGHT"), QStringLiteral("Height")},
};
// Index of COLOR in TreeColumns; this column and the drawing settings after it are hidden in the
// grid. It must follow any reordering of the list.
constexpr int FirstHiddenColumn = 8;
// Above this many nodes the window shows how far filling has come.
constexpr std::size_t ProgressThreshold = 10000;

// setAutoDefault(false) keeps Enter in the dialog from clicking whichever button has focus.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(name);
    result->setAutoDefault(false);
    return result;
}

QTableWidget* table(QWidget* parent, const QString& name, const QStringList& captions)
{
    auto* result = new QTableWidget(0, int(captions.size()), parent);
    result->setObjectName(name);
    result->setHorizontalHeaderLabels(captions);
    result->setEditTriggers(QAbstractItemView::NoEditTriggers);
    result->setSelectionBehavior(QAbstractItemView::SelectRows);
    result->verticalHeader()->setVisible(false);
    result->horizontalHeader()->setStretchLastSection(true);
    return result;
}

// Only Double and Int values are right-aligned; other types, such as 64-bit integers or strings,
// keep the default alignment.
QTableWidgetItem* cell(const QVariant& value)
{
    auto* item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, value);
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return item;
}

// Returns the entered text and sets *accepted; a cancel gives a null string. maxLength limits the
// line edit only when it is positive, so a field size of 0 leaves the input unbounded.
QString askText(QWidget* parent, const QString& name, const QString& title, const QString& prompt, int maxLength,
                bool* accepted)
{
    QInputDialog box(parent);
    box.setObjectName(name);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    if (auto* edit = box.findChild<QLineEdit*>(); edit && maxLength > 0) {
        edit->setMaxLength(maxLength);
    }
    *accepted = Prompter::current().exec(box) == QDialog::Accepted;
    return *accepted ? box.textValue() : QString();
}

} // namespace

// The tab pages are built before the button bar, which connects its buttons to m_chart, so m_chart
// must already exist.
TBOMTreeForm::TBOMTreeForm(ProductionDataModule& module, BomTreeData& tree, const MessageTable& messages,
                           QWidget* parent)
    : QDialog(parent), m_module(module), m_tree(tree), m_messages(messages)
{
    setObjectName(QStringLiteral("TBOMTreeForm"));
    setWindowTitle(QStringLiteral("Torvel Production Control 2.0"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("BOMPageControl"));
    m_tabs->addTab(createTreePage(), QStringLiteral("Multi Level Bill Of Material"));
    m_tabs->addTab(createWhereUsedPage(), QStringLiteral("Where Used"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(createButtonBar());
}

TBOMTreeForm::~TBOMTreeForm() = default;

void TBOMTreeForm::open(ProductionDataModule& module, const MessageTable& messages, const QString& stockCode,
                        QWidget* parent)
{
    BomTreeData* tree = nullptr;
    // If the tree data cannot be obtained, the form is never built.
    if (!runAtBoundary([&] { tree = &module.bomTree(); })) {
        return;
    }
    // The form lives on this stack frame; exec below blocks until it closes, so the references the
    // form keeps stay valid.
    TBOMTreeForm form(module, *tree, messages, parent);
    form.setStockCode(stockCode);
    // Maximised; without a window manager to do it, take the screen's size.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        form.setGeometry(screen->availableGeometry());
    }
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    // Captions in the main window's language, as every dialog takes them.
    DialogLanguage::applyTo(form);
    Prompter::current().exec(form);
}

QWidget* TBOMTreeForm::createTreePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("MultiLevelBOMPage"));
    m_splitter = new QSplitter(Qt::Vertical, page);
    m_splitter->setObjectName(QStringLiteral("BOMSplitter"));
    m_chart = new OrgChart(m_splitter);
    m_chart->setObjectName(QStringLiteral("BOMChart"));
    m_chart->setDefaultNodeSize(QSize(90, 70));

    m_grid = new DataGrid(m_splitter);
    m_grid->setObjectName(QStringLiteral("BOMGrid"));
    // The grid shows the same working table the chart is built from, but read-only, so the table
    // is changed only through the chart's signals.
    auto* model = new DatasetModel(*m_tree.BOMTreeTable, m_grid);
    model->setColumns(TreeColumns);
    model->setReadOnly(true);
    m_grid->setModel(model);
    for (int column = FirstHiddenColumn; column < TreeColumns.size(); ++column) {
        m_grid->setColumnVisible(column, false);
    }
    // The chart gets three parts of the height and the grid two.
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    // The first two connections keep chart and grid on the same node; the flag checked in their
    // slots stops each one from echoing back to the other.
    connect(m_chart, &OrgChart::currentNodeChanged, this, &TBOMTreeForm::selectRowOfNode);
    connect(m_tree.BOMTreeTable, &TableCursor::currentChanged, this, &TBOMTreeForm::showCurrentRowInChart);
    connect(m_chart, &OrgChart::captionEdited, this, &TBOMTreeForm::storeCaption);
    connect(m_chart, &OrgChart::nodeMoved, this, &TBOMTreeForm::storeMove);
    connect(m_chart, &OrgChart::insertRequested, this, &TBOMTreeForm::insertNode);
    connect(m_chart, &OrgChart::deleteRequested, this, &TBOMTreeForm::deleteNode);
    return page;
}

QWidget* TBOMTreeForm::createWhereUsedPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("WhereUsedPage"));
    auto* splitter = new QSplitter(Qt::Vertical, page);
    m_whereUsed = table(splitter, QStringLiteral("WhereUsedGrid"),
                        {QStringLiteral("Level"), QStringLiteral("Stock Code"), QStringLiteral("Description"),
                         QStringLiteral("Quantity"), QStringLiteral("Top Level"), QStringLiteral("Path")});
    m_whereUsedTotals = table(splitter, QStringLiteral("WhereUsedTotalsGrid"),
                              {QStringLiteral("Top-Level Product"), QStringLiteral("Description"),
                               QStringLiteral("Quantity per Product")});
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    return page;
}

QWidget* TBOMTreeForm::createButtonBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("BOMButtonBar"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    QPushButton* expand = button(bar, QStringLiteral("FullExpandBtn"), QStringLiteral("Full Expand"));
    QPushButton* fit = button(bar, QStringLiteral("FitBtn"), QStringLiteral("Fit"));
    QPushButton* print = button(bar, QStringLiteral("PrintBtn"), QStringLiteral("Print"));
    QPushButton* save = button(bar, QStringLiteral("SaveCustomBtn"), QStringLiteral("Save as custom"));
    QPushButton* exportButton = button(bar, QStringLiteral("ExportBtn"), QStringLiteral("Export"));
    QPushButton* close = button(bar, QStringLiteral("CloseBtn"), QStringLiteral("Close"));
    // Close sits alone past the stretch at the right and accepts the dialog.
    for (QPushButton* each : {expand, fit, print, save, exportButton}) {
        layout->addWidget(each);
    }
    layout->addStretch(1);
    layout->addWidget(close);
    connect(expand, &QPushButton::clicked, m_chart, &OrgChart::fullExpand);
    connect(fit, &QPushButton::clicked, m_chart, &OrgChart::fitToView);
    connect(print, &QPushButton::clicked, this, &TBOMTreeForm::printPreview);
    connect(save, &QPushButton::clicked, this, &TBOMTreeForm::saveAsCustom);
    connect(exportButton, &QPushButton::clicked, this, &TBOMTreeForm::exportBom);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    return bar;
}

QString TBOMTreeForm::text(const MessageKey& key) const
{
    return m_messages.text(key);
}

void TBOMTreeForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show the program requests explodes the part; a spontaneous show from the window
    // system, such as restoring the window, keeps the tree as it is.
    if (!event->spontaneous()) {
        explode();
    }
}

void TBOMTreeForm::explode()
{
    runAtBoundary([this] {
        const BomExplosion explosion = BomExplosion::explode(m_module.productionDatabase(), m_stockCode);
        if (!explosion.hasComponents()) {
            // Never leave another part's structure on show.
            m_tree.replaceNodes({});
            loadChart();
            loadWhereUsed();
            // partFound separates a part without components from an unknown code; %s in the text
            // becomes the stock code.
            const MessageKey key = explosion.partFound ? msg::StrBomNoComponents : msg::StrBomUnknownPart;
            Prompter::current().message(text(key).replace(QStringLiteral("%s"), m_stockCode));
            return;
        }
        fillWorkingTable(explosion);
        loadChart();
        loadWhereUsed();
        if (!explosion.cycles.isEmpty()) {
            QStringList paths;
            // Several cycles can give the same path text, so each path is listed once, joined by
            // "; ".
            for (const QStringList& cycle : explosion.cycles) {
                const QString path = cycle.join(QStringLiteral(" \u2192 "));
                if (!paths.contains(path)) {
                    paths << path;
                }
            }
            Prompter::current().message(text(msg::StrBomCycle).replace(QStringLiteral("%s"), paths.join(u"; ")),
                                        Prompter::Icon::Warning);
        }
    });
}

void TBOMTreeForm::fillWorkingTable(const BomExplosion& explosion)
{
    // Up to 10000 nodes are written without a dialog; a larger tree gets a window-modal progress
    // dialog that shows at once.
    if (explosion.nodes.size() <= ProgressThreshold) {
        m_tree.replaceNodes(explosion.nodes);
        return;
    }
    QProgressDialog progress(text(msg::StrBomExploding), QStringLiteral("Cancel"), 0, int(explosion.nodes.size()),
                             this);
    progress.setObjectName(QStringLiteral("BOMProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // The callback moves the bar, runs events so Cancel can be pressed, and returns false once it
    // is; an unfinished fill then clears the table, so no partial tree stays on show.
    const bool filled = m_tree.replaceNodes(explosion.nodes, [&progress](int written, int) {
        progress.setValue(written);
        QApplication::processEvents();
        return !progress.wasCanceled();
    });
    if (!filled) {
        m_tree.replaceNodes({});
    }
}

void TBOMTreeForm::loadChart()
{
    std::vector<OrgChartNode> nodes;
    // The chart is rebuilt wholesale from the table's nodes, and then its current node is set from
    // the grid's current row.
    for (const BomNode& node : m_tree.nodes()) {
        nodes.push_back(BomChartNode::fromNode(node));
    }
    m_chart->setNodes(std::move(nodes));
    showCurrentRowInChart();
}

void TBOMTreeForm::loadWhereUsed()
{
    // Both tables are cleared first, so if the lookup throws they stay empty instead of showing
    // the previous part.
    m_whereUsed->setRowCount(0);
    m_whereUsedTotals->setRowCount(0);
    const BomWhereUsed used = BomWhereUsed::find(m_module.productionDatabase(), m_stockCode);
    m_whereUsed->setRowCount(int(used.rows.size()));
    int row = 0;
    for (const WhereUsedRow& each : used.rows) {
        // The path is joined with arrows, and " (cycle)" marks a path that closes a cycle; rows
        // that are not top level leave Top Level blank.
        const QVariantList values = {each.level,
                                     each.stockCode,
                                     each.inventoryName,
                                     each.quantity,
                                     each.topLevel ? QStringLiteral("Yes") : QString(),
                                     each.path.join(QStringLiteral(" \u2192 "))
                                         + (each.closesCycle ? QStringLiteral(" (cycle)") : QString())};
        for (int column = 0; column < values.size(); ++column) {
            m_whereUsed->setItem(row, column, cell(values.at(column)));
        }
        ++row;
    }
    // The totals from topLevelTotals fill the lower table, one row each with code, name and
    // quantity per product.
    const std::vector<WhereUsedTotal> totals = used.topLevelTotals();
    m_whereUsedTotals->setRowCount(int(totals.size()));
    row = 0;
    for (const WhereUsedTotal& total : totals) {
        m_whereUsedTotals->setItem(row, 0, cell(total.stockCode));
        m_whereUsedTotals->setItem(row, 1, cell(total.inventoryName));
        m_whereUsedTotals->setItem(row, 2, cell(total.quantity));
        ++row;
    }
}

void TBOMTreeForm::showCurrentRowInChart()
{
    // m_syncing is set while one side moves the other, so the cursor change caused by
    // selectRowOfNode does not push back into the chart.
    if (m_syncing) {
        return;
    }
    m_syncing = true;
    const TableCursor& cursor = *m_tree.BOMTreeTable;
    // An empty table sends 0, the same value that selectRowOfNode ignores.
    m_chart->setCurrentNode(cursor.isEmpty() ? 0 : cursor.value(u"ID").toInt());
    m_syncing = false;
}

void TBOMTreeForm::selectRowOfNode(int id)
{
    // Node 0 selects nothing; any other id is passed to locate on the working table.
    if (m_syncing || id == 0) {
        return;
    }
    m_syncing = true;
    runAtBoundary([&] { m_tree.BOMTreeTable->locate(id); });
    m_syncing = false;
}

void TBOMTreeForm::storeCaption(int id, const QString& caption)
{
    runAtBoundary([&] { m_tree.setCaption(id, caption); });
}

void TBOMTreeForm::storeMove(int id, int newParent)
{
    runAtBoundary([&] { m_tree.moveUnder(id, newParent); });
}

void TBOMTreeForm::insertNode(int parentId)
{
    runAtBoundary([&] {
        // An id of 0 means no row was inserted, and the chart is left unchanged; otherwise the new
        // node is added to the chart, made current and opened for its caption.
        const int id = m_tree.insertChild(parentId, QString());
        if (id == 0) {
            return;
        }
        for (const BomNode& node : m_tree.nodes()) {
            if (node.id == id) {
                m_chart->addNode(BomChartNode::fromNode(node));
            }
        }
        m_chart->setCurrentNode(id);
        m_chart->editCaption(id);
    });
}

void TBOMTreeForm::deleteNode(int id)
{
    runAtBoundary([&] {
        // The chart node is removed only when the table removed the row and its descendants; the
        // current row may then have moved, so the chart is synced again.
        if (m_tree.removeWithDescendants(id)) {
            m_chart->removeNode(id);
            showCurrentRowInChart();
        }
    });
}

void TBOMTreeForm::saveAsCustom()
{
    bool accepted = false;
    // Input lengths come from the BOMCode and BOMDescription field sizes, so the dialogs cannot
    // take more than the header table stores.
    const int codeSize = m_module.engineering().BOMTable->field(u"BOMCode").size();
    const QString code = askText(this, QStringLiteral("BOMCodeInput"), text(msg::StrBomInputCodeTitle),
                                 text(msg::StrBomInputCodePrompt), codeSize, &accepted);
    // Cancelling the code dialog ends the step here; nothing is written.
    if (!accepted) {
        return;
    }
    const int descriptionSize = m_module.engineering().BOMTable->field(u"BOMDescription").size();
    const QString description = askText(this, QStringLiteral("BOMDescriptionInput"),
                                        text(msg::StrBomInputDescriptionTitle),
                                        text(msg::StrBomInputDescriptionPrompt), descriptionSize, &accepted);
    runAtBoundary([&] {
        CustomBomCopy copy(m_module.engineering(), *m_tree.BOMTreeTable);
        // Only Exists gets a message here; a refusal is reported by its guard, and a DatabaseError
        // reaches runAtBoundary after the copy has rolled back.
        if (copy.save(code, description, m_stockCode) == CustomBomCopy::Result::Exists) {
            Prompter::current().message(text(msg::StrBomCodeExists).replace(QStringLiteral("%s"), code),
                                        Prompter::Icon::Warning);
        }
    });
}

void TBOMTreeForm::printPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    BomTreePrintout::setUpPrinter(printer);
    // The title is the first tab's caption, a dash, then the stock code.
    const BomTreePrintout printout(*m_chart, *m_grid,
                                   m_tabs->tabText(0) + QStringLiteral(" – ") + m_stockCode);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("BOMPrintPreview"));
    // The lambda holds printout by reference, which stays valid because exec blocks until the
    // preview is closed.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&printout](QPrinter* target) { printout.print(*target); });
    Prompter::current().exec(preview);
}

void TBOMTreeForm::exportBom()
{
    const QStringList kinds = {QStringLiteral("Indented BOM"), QStringLiteral("Flattened BOM"),
                               QStringLiteral("Where Used")};
    QInputDialog choice(this);
    choice.setObjectName(QStringLiteral("BOMExportChoice"));
    choice.setWindowTitle(QStringLiteral("Export"));
    choice.setLabelText(QStringLiteral("Export"));
    choice.setComboBoxItems(kinds);
    choice.setComboBoxEditable(false);
    if (Prompter::current().exec(choice) != QDialog::Accepted) {
        return;
    }
    const QStringList filters = {QStringLiteral("Excel workbook (*.xlsx)"), QStringLiteral("CSV (*.csv)")};
    QFileDialog files(this, QStringLiteral("Export"));
    files.setObjectName(QStringLiteral("BOMExportFile"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setNameFilters(filters);
    if (Prompter::current().exec(files) != QDialog::Accepted || files.selectedFiles().isEmpty()) {
        return;
    }
    // The selected filter picks the format, and the suffix is added when missing: "parts" becomes
    // "parts.xlsx", while "Parts.XLSX" is kept because the check ignores case.
    const bool workbook = files.selectedNameFilter() == filters.first();
    QString path = files.selectedFiles().first();
    const QString suffix = workbook ? QStringLiteral(".xlsx") : QStringLiteral(".csv");
    if (!path.endsWith(suffix, Qt::CaseInsensitive)) {
        path += suffix;
    }
    runAtBoundary([&] {
        // Index 2 exports where-used rows fetched again for the stock code, index 1 the flattened
        // nodes, and any other value the indented tree.
        const qsizetype kind = kinds.indexOf(choice.textValue());
        const BomExportTable table =
            kind == 2 ? BomExportRows::whereUsed(BomWhereUsed::find(m_module.productionDatabase(), m_stockCode))
            : kind == 1 ? BomExportRows::flattened(m_tree.nodes())
                        : BomExportRows::indented(m_tree.nodes());
        const std::unique_ptr<ListRowSource> rows = BomExportRows::rowSource(table);
        TableExporter exporter(workbook ? ExportFormat::Xlsx : ExportFormat::Csv);
        exporter.setTitle(table.title);
        // An ExportError is shown here with its own message; other errors pass on to
        // runAtBoundary.
        try {
            exporter.write(path, *rows);
        } catch (const ExportError& error) {
            Prompter::current().message(error.message(), Prompter::Icon::Error);
        }
    });
}

} // namespace torvel
