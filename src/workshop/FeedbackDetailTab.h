#pragma once

#include "widgets/GridLookupColumn.h"
#include "widgets/GridSourceModel.h"

#include <QWidget>
#include <functional>

class QToolButton;

namespace torvel {

class DataGrid;
class DatasetModel;
class TableCursor;

// One detail tab of the feedback screen: an editable grid over a detail
// cursor with its drop-down name columns and initial sorting, and the add
// (upper) and remove (lower) glyph buttons at its right edge.
class FeedbackDetailTab : public QWidget {
    Q_OBJECT
public:
    struct LookupColumn {
        QString shownField;
        GridLookupColumn lookup;
    };
    struct Layout {
        QString name;                        // objectName prefix, e.g. "Move"
        QList<GridSourceModel::Column> columns;
        QList<LookupColumn> lookups;
        QString sortField;                   // sorted descending at first
        std::function<bool()> addRow;        // the add button's step
    };

    FeedbackDetailTab(TableCursor& rows, Layout layout, QWidget* parent = nullptr);

    DataGrid* grid() const { return m_grid; }
    QToolButton* addButton() const { return m_add; }
    QToolButton* removeButton() const { return m_remove; }

private:
    void addRow();
    void removeRow();

    TableCursor& m_rows;
    std::function<bool()> m_addRow;
    DatasetModel* m_model;
    DataGrid* m_grid;
    QToolButton* m_add;
    QToolButton* m_remove;
};

} // namespace torvel
