#include "LookupDialog.h"

#include "DialogPlacement.h"

#include "data/TableColumns.h"
#include "dataset/PagedQuery.h"
#include "dataset/Query.h"
#include "dataset/TableCursor.h"
#include "texts/DialogLanguage.h"
#include "widgets/DataGrid.h"
#include "widgets/DatasetModel.h"
#include "widgets/ErrorBoundary.h"
#include "widgets/GridViewModel.h"
#include "widgets/GridTreeView.h"
#include "widgets/GridValueFormat.h"
#include "widgets/QueryResultModel.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvel {

LookupDialog::LookupDialog(LookupDefinition definition, Connection& connection, QWidget* owner)
    : QDialog(owner), m_definition(std::move(definition))
{
    setObjectName(m_definition.formName);
    setWindowTitle(m_definition.caption);
    buildWindow();
    if (!m_definition.statement.isEmpty()) {
        openQuery(connection, m_definition.statement);
    } else if (m_definition.editable) {
        openTable(connection);   // the short code lists, edited in place
    } else {
        // A read-only table is read as a statement, so a large one pages.
        PagedQuery probe(connection);
        probe.setLines({QStringLiteral("SELECT 1 FROM ") + m_definition.table});
        if (probe.hasMoreThan(PagedAbove)) {
            openQuery(connection, tableStatement());
        } else {
            openTable(connection);
        }
    }
    configureGrid();
}

LookupDialog::~LookupDialog()
{
    // A row still being typed was never stored: it goes with the dialog.
    if (m_cursor && m_cursor->isEditing()) {
        m_cursor->cancel();
    }
}

void LookupDialog::buildWindow()
{
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("cxGrid1DBTableView1"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    if (m_definition.selectButton) {
        m_selectButton = new QPushButton(QStringLiteral("Select"), this);
        m_selectButton->setObjectName(QStringLiteral("SelectBtn"));
        m_selectButton->setAutoDefault(false);
        connect(m_selectButton, &QPushButton::clicked, this, &LookupDialog::chooseCurrentRow);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(m_selectButton);
        layout->addLayout(buttons);
    }

    if (m_definition.resizable) {
        resize(m_definition.size);
        setSizeGripEnabled(true);
    } else {
        setFixedSize(m_definition.size);
    }
}

void LookupDialog::openTable(Connection& connection)
{
    m_cursor = makeTableCursor(connection, m_definition.table, this);
    m_cursor->setReadOnly(!m_definition.editable);
    m_cursor->open();
    m_cursorModel = new DatasetModel(*m_cursor, this);
    m_cursorModel->setReadOnly(!m_definition.editable);
    m_model = m_cursorModel;
}

// The shown columns and the key of the dialog's table.
QStringList LookupDialog::tableStatement() const
{
    QStringList fields;
    for (const LookupColumn& column : m_definition.columns) {
        fields << QLatin1Char('[') + column.field + QLatin1Char(']');
    }
    const QString key = QLatin1Char('[') + m_definition.keyField + QLatin1Char(']');
    if (!fields.contains(key, Qt::CaseInsensitive)) {
        fields << key;
    }
    return {QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")), QStringLiteral("FROM ") + m_definition.table};
}

// A statement whose result is large is read a window at a time, in the
// order of its key; a small one is read whole.
void LookupDialog::openQuery(Connection& connection, const QStringList& statement)
{
    m_queryModel = new QueryResultModel(this);
    for (const LookupColumn& column : m_definition.columns) {
        if (column.type) {
            m_queryModel->setFieldType(column.field, *column.type);
        }
    }
    auto paged = std::make_unique<PagedQuery>(connection);
    paged->setLines(statement);
    paged->setCountedTable(m_definition.onePerRowOf);
    if (paged->hasMoreThan(PagedAbove)) {
        m_queryModel->openPaged(std::move(paged), QueryResultModel::Paging::Counted, m_definition.keyField);
    } else {
        Query query(connection);
        query.setLines(statement);
        m_queryModel->fetch(query);
    }
    m_model = m_queryModel;
}

bool LookupDialog::isPaged() const { return m_queryModel && !m_queryModel->isComplete(); }

void LookupDialog::configureGrid()
{
    QList<GridSourceModel::Column> columns;
    for (const LookupColumn& column : m_definition.columns) {
        columns.append(GridSourceModel::Column{column.field, column.caption, {}, {}});
    }
    m_model->setColumns(columns);

    m_grid->setModel(m_model);
    m_grid->setFilteringEnabled(m_definition.filterAndGroup);
    m_grid->setGroupingEnabled(m_definition.filterAndGroup);
    m_grid->setGroupByBoxVisible(m_definition.filterAndGroup);
    m_grid->setEditingEnabled(m_definition.editable);
    m_grid->setNewRowLineVisible(m_definition.editable);
    if (!m_definition.editable) {
        m_grid->setColumnsStretched(true);
        m_grid->setHorizontalGridLines(true);
    }
    if (!m_definition.sortField.isEmpty()) {
        m_grid->sortByColumn(m_model->columnOf(m_definition.sortField), Qt::AscendingOrder);
    }
    if (m_definition.pickByDoubleClick) {
        connect(m_grid, &DataGrid::rowDoubleClicked, this, [this](int sourceRow) {
            if (m_model->setCurrentRow(sourceRow)) {
                chooseCurrentRow();
            }
        });
        // A double-click on a list without rows closes it too, with nothing chosen.
        m_grid->view()->viewport()->installEventFilter(this);
    }
    // Keys reach the dialog before the grid: Enter chooses, typing searches.
    m_grid->view()->installEventFilter(this);
    // A fixed list sizes its columns to what they hold (headers included);
    // the last one takes what is left.
    if (!m_definition.editable) {
        m_grid->setColumnsStretched(false);
        fitColumnsToContent();
    }
    showFirstRow();
}

void LookupDialog::fitColumnsToContent()
{
    QHeaderView* header = m_grid->view()->header();
    header->setStretchLastSection(true);
    if (isPaged()) {
        // Sized by the rows in sight: the view would otherwise measure a
        // thousand rows and read a second window for it.
        header->setResizeContentsPrecision(0);
    }
    for (int column = 0; column < header->count(); ++column) {
        m_grid->view()->resizeColumnToContents(column);
    }
}

bool LookupDialog::handleKey(QKeyEvent* key)
{
    // (An open cell editor of an editable list has the focus and its own keys.)
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chooseCurrentRow();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        break;
    }
    const QString typed = key->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint()
                           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!printable) {
        return false;
    }
    searchIncrementally(typed);
    return true;
}

// Typing finds the first row whose value in the sorted column begins with
// what was typed so far; a pause starts a new search.
void LookupDialog::searchIncrementally(const QString& typed)
{
    if (!m_searchClock.isValid() || m_searchClock.elapsed() > IncrementalSearchPauseMs) {
        m_incrementalSearch.clear();
    }
    m_searchClock.start();
    m_incrementalSearch += typed;
    if (isPaged()) {
        // The database finds it in the sorted column; the rows are not all here.
        int row = -1;
        runAtBoundary([&] { row = m_queryModel->findPrefix(m_incrementalSearch); });
        if (row >= 0) {
            m_model->setCurrentRow(row);
        }
        return;
    }
    const int column = m_grid->sortColumn() >= 0 ? m_grid->sortColumn() : 0;
    for (int row : m_grid->visibleSourceRows()) {
        const QString text = GridValueFormat::text(m_model->valueAt(row, column));
        if (text.startsWith(m_incrementalSearch, Qt::CaseInsensitive)) {
            m_model->setCurrentRow(row);
            return;
        }
    }
}

void LookupDialog::showFirstRow()
{
    const std::vector<int>& rows = m_grid->viewModel()->visibleSourceRows();
    if (!rows.empty()) {
        m_model->setCurrentRow(rows.front());
    }
}

void LookupDialog::setInitialCode(const QString& code)
{
    m_initialCode = code;
    bool found = false;
    if (!code.isEmpty()) {
        found = m_cursor ? m_cursor->locate(code) : m_queryModel->locate(m_definition.keyField, code);
    }
    if (!found) {
        showFirstRow();
    }
}

QVariant LookupDialog::currentKey() const
{
    if (m_cursor) {
        switch (m_cursor->state()) {
        case TableCursor::State::Inactive:
        case TableCursor::State::Insert:
            return {};   // a row still being typed has no stored key yet
        case TableCursor::State::Edit:
            return m_cursor->oldValue(m_definition.keyField);
        case TableCursor::State::Browse:
            return m_cursor->isEmpty() ? QVariant() : m_cursor->value(m_definition.keyField);
        }
        return {};
    }
    const int row = m_queryModel->currentRow();
    return row < 0 ? QVariant() : m_queryModel->value(row, m_definition.keyField);
}

void LookupDialog::chooseCurrentRow()
{
    m_result = currentKey();
    m_chosen = true;
    accept();
}

QString LookupDialog::codeResult() const { return m_result.isNull() ? QString() : m_result.toString(); }

int LookupDialog::idResult() const { return m_result.isNull() ? 0 : m_result.toInt(); }

void LookupDialog::showEvent(QShowEvent* event)
{
    DialogLanguage::applyTo(*this);
    QDialog::showEvent(event);
    DialogPlacement::centreOnOwner(*this);
}

bool LookupDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid->view() && event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && m_model->rowCount() == 0) {
        chooseCurrentRow();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace torvel
