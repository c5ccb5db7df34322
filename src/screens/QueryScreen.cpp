/*
 * Builds a query screen from a QueryDefinition: a two-row filter panel with Export, Print, Query
 * and an optional Chart button, above a read-only result grid. m_boxes and m_choiceButtons run
 * parallel to definition.filters, index for index, so one filter number picks its box, its "?"
 * button and its definition. runQuery turns the box texts into a QueryStatement, opens it as a
 * growing paged result and keeps it in m_shownStatement for export. Print and chart first fetch
 * every row. A double-clicked row locates its record in the work-order or feedback cursor and
 * emits recordOpened.
 */
#include "QueryScreen.h"

#include "QueryChartRows.h"
#include "QueryExport.h"

#include "data/ProductionDataModule.h"
#include "data/WorkOrderData.h"
#include "data/WorkshopData.h"
#include "dataset/PagedQuery.h"
#include "lookups/LookupCalls.h"
#include "reporting/GridPrintPreview.h"
#include "reporting/ParetoChartDialog.h"
#include "texts/ProductionMessages.h"
#include "widgets/DataGrid.h"
#include "widgets/DateText.h"
#include "widgets/ErrorBoundary.h"
#include "widgets/QueryResultModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace torvel {

namespace {
// The leading empty item is index 0, the box's starting choice; text boxes get no items.
QStringList boxItems(FilterBox box)
{
    switch (box) {
    case FilterBox::Priority:
        return {QString(), QStringLiteral("Low"), QStringLiteral("Normal"), QStringLiteral("High")};
    case FilterBox::Status:
        return {QString(), QStringLiteral("Pending"), QStringLiteral("Active"), QStringLiteral("Completed"),
                QStringLiteral("Cancelled")};
    case FilterBox::Text:
        break;
    }
    return {};
}

QString codeAnswer(const std::optional<QString>& code) { return code ? *code : QString(); }
} // namespace

QueryScreen::QueryScreen(ProductionDataModule& module, const QueryDefinition& definition, QWidget* parent)
    : QWidget(parent),
      m_module(module),
      m_definition(definition),
      m_builtInMessages(productionMessages()),
      m_messages(&m_builtInMessages)
{
    setObjectName(definition.objectName);
    // The layout is installed here. createFilterPanel and createGrid add to it through layout(),
    // the panel first so it sits above the grid.
    auto* layout = new QVBoxLayout(this);
    createFilterPanel();
    createGrid();
}

QueryScreen::~QueryScreen() = default;

void QueryScreen::setMessages(const MessageTable* messages)
{
    // A null table restores the built-in messages, so m_messages is never null.
    m_messages = messages ? messages : &m_builtInMessages;
}

QWidget* QueryScreen::createBox(const QueryFilter& filter)
{
    if (filter.box == FilterBox::Text) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(filter.objectName);
        // Return in a text box runs the query, as the Query button does.
        connect(edit, &QLineEdit::returnPressed, this, &QueryScreen::runQuery);
        return edit;
    }
    auto* combo = new QComboBox(this);
    combo->setObjectName(filter.objectName);
    // Editable, so a value outside the items can be typed; boxText reads whatever the box shows.
    combo->setEditable(true);
    combo->addItems(boxItems(filter.box));
    combo->setCurrentIndex(0);
    return combo;
}

namespace {
constexpr int MinimumBoxWidth = 30;
}

void QueryScreen::createFilterPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(m_definition.datasetName + QStringLiteral("FilterPanel"));
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto* rows = new QVBoxLayout;
    panelLayout->addLayout(rows, 1);

    for (const QueryFilter& filter : m_definition.filters) {
        m_boxes << createBox(filter);
        // A filter with no dialog still appends a null button, keeping m_choiceButtons aligned
        // with m_boxes.
        QToolButton* button = nullptr;
        if (filter.dialog != FilterDialog::None) {
            button = new QToolButton(this);
            button->setObjectName(filter.objectName + QStringLiteral("Button"));
            button->setText(QStringLiteral("?"));
            // The list size before the append is this filter's index, captured for choose().
            const int index = int(m_choiceButtons.size());
            connect(button, &QToolButton::clicked, this, [this, index] { choose(index); });
        }
        m_choiceButtons << button;
    }

    // Each row shows its boxes left to right; boxes sharing a caption share its label.
    for (int row = 0; row < 2; ++row) {
        QList<int> order;
        for (int i = 0; i < m_definition.filters.size(); ++i) {
            if (m_definition.filters.at(i).row == row) {
                order << i;
            }
        }
        // Sorting by position lets the definition list filters in condition order while placing
        // them elsewhere on the panel.
        std::sort(order.begin(), order.end(), [this](int a, int b) {
            return m_definition.filters.at(a).position < m_definition.filters.at(b).position;
        });
        auto* line = new QHBoxLayout;
        QString previousCaption;
        for (const int i : order) {
            const QueryFilter& filter = m_definition.filters.at(i);
            // Only consecutive boxes with the same caption share a label: two adjacent "Start
            // Date" boxes get one label, the buddy of the first box.
            if (filter.caption != previousCaption) {
                auto* label = new QLabel(filter.caption, this);
                label->setObjectName(filter.objectName + QStringLiteral("Label"));
                label->setBuddy(m_boxes.at(i));
                line->addWidget(label);
                previousCaption = filter.caption;
            }
            // Boxes share the width the window has instead of asking for
            // their natural width: the panel fits the main window.
            QWidget* box = m_boxes.at(i);
            box->setSizePolicy(QSizePolicy::Ignored, box->sizePolicy().verticalPolicy());
            box->setMinimumWidth(MinimumBoxWidth);
            line->addWidget(box, 1);
            if (m_choiceButtons.at(i)) {
                line->addWidget(m_choiceButtons.at(i));
            }
        }
        rows->addLayout(line);
    }

    auto* buttons = new QVBoxLayout;
    const auto addButton = [&](const QString& caption, const QString& name) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(m_definition.datasetName + name);
        buttons->addWidget(button);
        return button;
    };
    // The buttons stack in this order: Export, Print, Query, then Chart.
    m_exportButton = addButton(QStringLiteral("Export"), QStringLiteral("ExportButton"));
    m_printButton = addButton(QStringLiteral("Print"), QStringLiteral("PrintButton"));
    m_queryButton = addButton(QStringLiteral("Query"), QStringLiteral("QueryButton"));
    if (m_definition.chart) {
        m_chartButton = addButton(QStringLiteral("Chart"), QStringLiteral("ChartButton"));
        connect(m_chartButton, &QPushButton::clicked, this, &QueryScreen::showChart);
    }
    panelLayout->addLayout(buttons);
    connect(m_queryButton, &QPushButton::clicked, this, &QueryScreen::runQuery);
    connect(m_printButton, &QPushButton::clicked, this, &QueryScreen::printResult);
    connect(m_exportButton, &QPushButton::clicked, this, &QueryScreen::exportResult);
    // The panel goes into the screen's QVBoxLayout before the grid that createGrid adds.
    static_cast<QVBoxLayout*>(layout())->addWidget(panel);
}

void QueryScreen::createGrid()
{
    m_result = new QueryResultModel(this);
    m_result->setObjectName(m_definition.datasetName);
    QList<GridSourceModel::Column> columns;
    for (const QueryColumn& column : m_definition.columns) {
        columns << GridSourceModel::Column{column.field, column.caption, {},
                                           column.leftAligned ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                                              : Qt::Alignment()};
        // Only non-String columns register a type with the model.
        if (column.type != FieldType::String) {
            m_result->setFieldType(column.field, column.type);
        }
    }
    m_result->setColumns(columns);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(m_definition.sourceName + QStringLiteral("Grid"));
    m_grid->setModel(m_result);
    // The grid is read-only: it shows results, and a double-click opens the row's record instead.
    m_grid->setEditingEnabled(false);
    m_grid->setHorizontalGridLines(true);
    connect(m_grid, &DataGrid::rowDoubleClicked, this, &QueryScreen::openRecord);
    static_cast<QVBoxLayout*>(layout())->addWidget(m_grid, 1);
}

QString QueryScreen::boxText(int filter) const
{
    // QList::value gives nullptr for an index out of range, and qobject_cast of null is null, so
    // such a filter reads as empty.
    QWidget* box = m_boxes.value(filter);
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        return edit->text();
    }
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
        return combo->currentText();
    }
    return {};
}

void QueryScreen::setBoxText(int filter, const QString& text)
{
    QWidget* box = m_boxes.value(filter);
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
        combo->setCurrentText(text);
    }
}

// The texts come in the order of definition.filters.
QStringList QueryScreen::boxTexts() const
{
    QStringList texts;
    for (int i = 0; i < m_boxes.size(); ++i) {
        texts << boxText(i);
    }
    return texts;
}

// Read from the current message table, so setMessages changes the title of the printout and the
// export.
QString QueryScreen::title() const { return m_messages->text(m_definition.titleKey); }

bool QueryScreen::runQuery()
{
    // Cleared first: an invalid or failed query leaves an empty grid, and an export without a
    // statement writes the captions only.
    m_result->clear();
    m_shownStatement.reset();
    const QueryStatement statement = QueryStatement::build(m_definition, boxTexts());
    if (!statement.isValid()) {
        Prompter::current().message(statement.problem(*m_messages), Prompter::Icon::Warning);
        return false;
    }
    // The first rows show at once; the grid reads on as the user scrolls.
    return runAtBoundary([&] {
        auto query = std::make_unique<PagedQuery>(m_module.productionDatabase());
        statement.applyTo(*query);
        m_result->openPaged(std::move(query), QueryResultModel::Paging::Growing);
        // Set only after the result opened, so the statement kept for export is one that ran.
        m_shownStatement = statement;
        m_grid->rowsReplaced();
    });
}

std::optional<QString> QueryScreen::askDialog(FilterDialog dialog)
{
    switch (dialog) {
    case FilterDialog::None:
        // nullopt means the dialog could not open its data; an empty string means nothing was
        // chosen.
        return std::nullopt;
    case FilterDialog::Part:
        return Lookups::partLookup(this, m_module);
    case FilterDialog::Date: {
        const QDateTime chosen = Lookups::dateLookup(this);
        // A picked day becomes its date text; an invalid result gives the empty string.
        return chosen.isValid() ? DateText::text(chosen, DateText::Mode::Date) : QString();
    }
    case FilterDialog::WorkOrderType: {
        const Lookups::Id id = Lookups::workOrderTypeLookup(this, m_module);
        if (!id) {
            return std::nullopt;
        }
        // An id of 0 gives an empty text and any other id its decimal number, such as 7 giving
        // "7".
        return *id == 0 ? QString() : QString::number(*id);
    }
    case FilterDialog::RoutingPlan:
        return Lookups::routingPlanLookup(this, m_module);
    case FilterDialog::Department:
        return Lookups::departmentLookup(this, m_module);
    case FilterDialog::Operation:
        return Lookups::operationLookup(this, m_module);
    case FilterDialog::Equipment:
        return Lookups::equipmentLookup(this, m_module);
    case FilterDialog::Employee:
        return Lookups::employeeLookup(this, m_module);
    case FilterDialog::WorkCenter:
        return Lookups::workCenterLookup(this, m_module);
    case FilterDialog::BreakdownCode:
        return Lookups::breakdownCodeLookup(this, m_module);
    case FilterDialog::Defect:
        return Lookups::defectLookup(this, m_module);
    }
    return std::nullopt;
}

void QueryScreen::choose(int filter)
{
    const std::optional<QString> answer = askDialog(m_definition.filters.at(filter).dialog);
    if (!answer) {
        return;   // the dialog could not open its data (already reported)
    }
    // An empty answer clears the box only for definitions with emptyBoxWhenNothingChosen;
    // otherwise the box keeps its text.
    if (answer->isEmpty() && !m_definition.emptyBoxWhenNothingChosen) {
        return;
    }
    setBoxText(filter, *answer);
}

void QueryScreen::printResult()
{
    // The preview pages through every row of the result.
    if (!m_grid->fetchAllRows()) {
        return;
    }
    showGridPrintPreview(*m_grid, title(), m_definition.orientation, this);
}

void QueryScreen::exportResult()
{
    // m_shownStatement is empty until a query has opened, and the export then writes the captions
    // alone.
    QueryExport::run(*this, m_module.productionDatabase(), m_shownStatement);
}

void QueryScreen::showChart()
{
    if (!m_grid->fetchAllRows()) {
        return;
    }
    // The Chart button is created only when the definition has a chart, so chart is set whenever
    // this runs.
    const QueryChart& chart = *m_definition.chart;
    // The categories are built from all the rows fetched above, one entry per row.
    ParetoChartDialog dialog(title(), chart.valueTitle, QueryChartRows::categories(*m_result, chart), this);
    dialog.setObjectName(m_definition.datasetName + QStringLiteral("ChartDialog"));
    Prompter::current().exec(dialog);
}

void QueryScreen::openRecord(int sourceRow)
{
    const QVariant recordId = m_result->value(sourceRow, u"RecordID");
    TableCursor* cursor = m_definition.target == RecordTarget::WorkOrder ? m_module.workOrders().WOTable
                                                                         : m_module.workshop().FeedbackTable;
    runAtBoundary([&] {
        // A pending edit is stored first (a refusal keeps the user there);
        // the re-read lets a record deleted elsewhere go unfound.
        if (cursor->isEditing() && !(cursor->isModified() ? cursor->post() : cursor->cancel())) {
            return;
        }
        cursor->refresh();
        // A null RecordID is looked up as 0.
        cursor->locate(recordId.isNull() ? QVariant(0) : recordId);
    });
    emit recordOpened(m_definition.target);
}

} // namespace torvel
