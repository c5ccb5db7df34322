#pragma once

#include <QTreeView>

namespace torvel {

class GridViewModel;

// The row area of a DataGrid: draws group rows across the whole width, the
// horizontal grid lines and the "no data" text, and turns the grid's keys
// (Enter, Escape, Ctrl+Delete, Insert) into requests for the grid.
class GridTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit GridTreeView(QWidget* parent = nullptr);

    void setGridModel(GridViewModel* model);
    void setHorizontalGridLines(bool on);
    bool horizontalGridLines() const { return m_gridLines; }
    int bestFitWidth(int column) const;   // the widest of the shown rows and the caption
    // Opens many groups with one layout afterwards (one by one, each would lay out the tree).
    void expandGroups(const QList<QModelIndex>& groups);
    bool isCellEditorOpen() const { return state() == QAbstractItemView::EditingState; }

signals:
    // A cell editor was closed and no other one opened in its place.
    void cellEditorClosed();
    void submitRequested();
    void cancelRequested();
    void deleteRequested();
    void insertRequested();

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab moves along the row, as in a grid (a tree view would go down).
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

protected slots:
    // Every way an editor ends passes here: Enter, Tab, focus lost, another row clicked.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    GridViewModel* m_model = nullptr;
    bool m_gridLines = true;
};

} // namespace torvel
