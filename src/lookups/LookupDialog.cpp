#include "LookupDialog.h"

#include "DialogPlacement.h"

#include "data/TableColumns.h"
#include "dataset/Query.h"
#include "dataset/TableCursor.h"
#include "texts/DialogLanguage.h"
#include "widgets/DataGrid.h"
#include "widgets/DatasetModel.h"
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
    if (m_definition.statement.isEmpty()) {
        openTable(connection);
    } else {
        openQuery(connection);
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

void LookupDialog::openQuery(Connection& connection)
{
    Query query(connection);
    query.setLines(m_definition.statement);
    m_queryModel = new QueryResultModel(this);
    for (const LookupColumn& column : m_definition.columns) {
        if (column.type) {
            m_queryModel->setFieldType(column.field, *column.type);
        }
    }
    m_queryModel->fetch(query);
    m_model = m_queryModel;
}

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
    const QList<int> rows = m_grid->visibleSourceRows();
    if (!rows.isEmpty()) {
        m_model->setCurrentRow(rows.first());
    }
}

void LookupDialog::setInitialCode(const QString& code)
{
    m_initialCode = code;
    if (!m_cursor || code.isEmpty() || !m_cursor->locate(code)) {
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
