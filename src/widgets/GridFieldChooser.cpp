/*
 * A tool window over a grid that lists the grid's hidden columns on a single "Columns" tab. It
 * rebuilds that list whenever the grid emits columnsChanged, and double-clicking an entry asks the
 * grid to show that column again.
 */
#include "GridFieldChooser.h"

#include "DataGrid.h"
#include "GridChooserColumnList.h"
#include "GridSourceModel.h"
#include "GridTexts.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace torvel {

GridFieldChooser::GridFieldChooser(DataGrid& grid)
    : QWidget(&grid, Qt::Tool), m_grid(grid), m_pages(new QTabWidget(this)), m_columns(new GridChooserColumnList(m_pages))
{
    setObjectName(QStringLiteral("fieldChooser"));
    setWindowTitle(GridTexts::text(GridTextKey::CustomizationFormCaption));
    m_pages->setObjectName(QStringLiteral("customizationPages"));
    m_columns->setObjectName(QStringLiteral("columnsPage"));
    // The grid id goes into every dragged entry, so each drag names the grid it came from.
    m_columns->setGridId(grid.gridId());
    m_pages->addTab(m_columns, GridTexts::text(GridTextKey::CustomizationFormColumnsPage));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_pages);
    resize(200, 280);

    connect(&grid, &DataGrid::columnsChanged, this, &GridFieldChooser::refresh);
    connect(m_columns, &QListWidget::itemDoubleClicked, this, &GridFieldChooser::showChosenColumn);
    // Filled once here, because columnsChanged covers only later changes.
    refresh();
}

void GridFieldChooser::refresh()
{
    QList<QPair<int, QString>> hidden;
    // With no model the list is emptied. Otherwise every column the grid reports as not visible is
    // listed, in column order, under the model's caption.
    if (const GridSourceModel* model = m_grid.model()) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (!m_grid.isColumnVisible(column)) {
                hidden.append({column, model->caption(column)});
            }
        }
    }
    m_columns->setColumns(hidden);
}

void GridFieldChooser::showChosenColumn(const QListWidgetItem* item)
{
    if (item) {
        // The column number comes from the entry's ColumnRole, as stored by setColumns.
        m_grid.showColumn(item->data(GridChooserColumnList::ColumnRole).toInt());
    }
}

} // namespace torvel
