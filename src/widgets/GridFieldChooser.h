#pragma once

#include <QWidget>

class QListWidgetItem;
class QTabWidget;

namespace torvel {

class DataGrid;
class GridChooserColumnList;

// The field chooser of a DataGrid: a small tool window whose "Columns" page
// lists the columns removed from the grid. Double-clicking one, or dragging
// it onto the header, shows it again; the list follows the grid.
class GridFieldChooser : public QWidget {
    Q_OBJECT
public:
    explicit GridFieldChooser(DataGrid& grid);

    QTabWidget* pages() const { return m_pages; }
    GridChooserColumnList* columnList() const { return m_columns; }

private:
    void refresh();
    void showChosenColumn(const QListWidgetItem* item);

    DataGrid& m_grid;
    QTabWidget* m_pages;
    GridChooserColumnList* m_columns;
};

} // namespace torvel
