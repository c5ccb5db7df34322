#pragma once

#include <QPointer>
#include <QWidget>

namespace torvel {

class GridTreeView;

// The row indicator at the left of a DataGrid: a narrow column beside the
// rows that marks the current row (an arrow while it is browsed, a pencil
// while it is being inserted or edited). Clicking beside a row makes it
// current.
class GridIndicatorColumn : public QWidget {
    Q_OBJECT
public:
    enum class Mark { None, Current, Pending };

    explicit GridIndicatorColumn(GridTreeView& view, QWidget* parent = nullptr);

    // What is drawn beside the row at this height (own coordinates).
    Mark markAt(int y) const;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int viewportOffset() const;   // own y of the view's viewport top
    QModelIndex rowAt(int y) const;
    void drawMark(QPainter& painter, const QRect& cell, Mark mark) const;

    GridTreeView& m_view;
    QPointer<QWidget> m_viewport;
};

} // namespace torvel
