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

signals:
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

private:
    GridViewModel* m_model = nullptr;
    bool m_gridLines = true;
};

} // namespace torvel
