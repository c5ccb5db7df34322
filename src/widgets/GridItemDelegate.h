#pragma once

#include <QStyledItemDelegate>

namespace torvel {

class DataGrid;

// Cell editors of a DataGrid, chosen by the field's type (text cut at the
// field size, numbers, date-times, booleans) or a lookup drop-down list. The
// first change typed into an editor starts the row's edit through the model,
// so guards run then; a refused edit closes the editor and keeps nothing.
class GridItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridItemDelegate(DataGrid& grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    void userChanged(QWidget* editor, int sourceRow) const;
    QWidget* createLookupEditor(QWidget* parent, int column) const;
    QString columnLabel(int column) const;   // the caption the grid shows, for messages

    DataGrid& m_grid;
};

} // namespace torvel
