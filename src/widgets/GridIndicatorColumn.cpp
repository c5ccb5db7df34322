/*
 * Draws a narrow strip beside a GridTreeView's rows and marks only the view's current row. The
 * mark is a triangle, or a pencil shape when the current row is a data row and the source model
 * reports a pending row. The strip watches the view's viewport, so any repaint, resize or move
 * there repaints the strip too. Heights are translated between the strip and the viewport through
 * their global positions, so rowAt and the painted cell line up even with a header above the
 * viewport. A left click beside a row makes that row the view's current one.
 */
#include "GridIndicatorColumn.h"

#include "GridSourceModel.h"
#include "GridTreeView.h"
#include "GridViewModel.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionHeader>

namespace torvel {

namespace {
constexpr int IndicatorWidth = 14;
}

GridIndicatorColumn::GridIndicatorColumn(GridTreeView& view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("rowIndicator"));
    // The fixed horizontal policy takes its width from sizeHint, while the strip stretches
    // vertically along the view.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Whatever repaints the rows (scrolling, a new current row, an edit
    // starting or ending) repaints the marks too.
    m_viewport = m_view.viewport();
    m_viewport->installEventFilter(this);
}

QSize GridIndicatorColumn::sizeHint() const { return {IndicatorWidth, 0}; }

bool GridIndicatorColumn::eventFilter(QObject* watched, QEvent* event)
{
    // Compared by the pointer kept at construction: the viewport still sends
    // events while the view around it is being destroyed.
    if (watched == m_viewport.data()
        && (event->type() == QEvent::Paint || event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        update();
    }
    // The event is only observed and passed on, so the viewport still handles it itself.
    return QWidget::eventFilter(watched, event);
}

int GridIndicatorColumn::viewportOffset() const
{
    // Maps the viewport's top-left corner to global coordinates and back into this widget. For
    // example, if the strip's top is level with the view's top and a 24 pixel header sits above
    // the viewport, this gives 24.
    return mapFromGlobal(m_view.viewport()->mapToGlobal(QPoint(0, 0))).y();
}

QModelIndex GridIndicatorColumn::rowAt(int y) const
{
    const int viewportY = y - viewportOffset();
    // Heights in the corner above the viewport or below its bottom map to no row.
    if (viewportY < 0 || viewportY >= m_view.viewport()->height()) {
        return {};
    }
    // The x of 0 picks whichever column sits at the left edge; callers use only the row and parent
    // of the result.
    return m_view.indexAt(QPoint(0, viewportY));
}

GridIndicatorColumn::Mark GridIndicatorColumn::markAt(int y) const
{
    const QModelIndex row = rowAt(y);
    const QModelIndex current = m_view.currentIndex();
    // Matches by row and parent, not column, because rowAt returns the leftmost column while the
    // current index may be in any column.
    if (!row.isValid() || !current.isValid() || row.row() != current.row() || row.parent() != current.parent()) {
        return Mark::None;
    }
    const auto* model = qobject_cast<const GridViewModel*>(m_view.model());
    const GridSourceModel* source = model ? model->sourceModel() : nullptr;
    const bool dataRow = model && !model->isGroupRow(row);
    // A group row keeps the arrow even while a row is pending, and so does a view without a
    // GridViewModel or source.
    return dataRow && source && source->isRowPending() ? Mark::Pending : Mark::Current;
}

void GridIndicatorColumn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int top = viewportOffset();
    // The corner above the marks is part of the header.
    QStyleOptionHeader corner;
    corner.initFrom(this);
    // The corner runs from 0 down to the viewport's top, so it matches the height of whatever sits
    // above the viewport.
    corner.rect = QRect(0, 0, width(), top);
    style()->drawControl(QStyle::CE_HeaderSection, &corner, &painter, this);
    painter.fillRect(QRect(0, top, width(), height() - top), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(width() - 1, top, width() - 1, height());

    // Clipping to the viewport's band keeps a partly scrolled-out current row from drawing over
    // the corner or past the view's bottom.
    painter.setClipRect(QRect(0, top, width(), m_view.viewport()->height()));
    const QModelIndex current = m_view.currentIndex();
    if (!current.isValid()) {
        return;
    }
    const QRect row = m_view.visualRect(current);
    // A current index with no rectangle to mark draws nothing.
    if (!row.isValid()) {
        return;
    }
    const QRect cell(0, top + row.top(), width(), row.height());
    // visualRect is in viewport coordinates, so the offset is added. The mark is then chosen
    // through markAt at the cell's centre, so painting and markAt agree.
    drawMark(painter, cell, markAt(cell.center().y()));
}

void GridIndicatorColumn::drawMark(QPainter& painter, const QRect& cell, Mark mark) const
{
    if (mark == Mark::None) {
        return;
    }
    // save and restore keep the antialiasing hint from reaching any later drawing with this
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(cell).center();
    QPainterPath path;
    if (mark == Mark::Current) {
        // A triangle pointing right, 5 pixels wide and 9 tall, centred in the row's cell.
        path.moveTo(centre.x() - 2.5, centre.y() - 4.5);
        path.lineTo(centre.x() + 2.5, centre.y());
        path.lineTo(centre.x() - 2.5, centre.y() + 4.5);
        path.closeSubpath();
    } else {
        // A pencil: the shaft slanting up to the right, the point at the bottom left.
        path.moveTo(centre.x() - 4, centre.y() + 5);
        path.lineTo(centre.x() - 3, centre.y() + 2);
        path.lineTo(centre.x() + 2, centre.y() - 4);
        path.lineTo(centre.x() + 4, centre.y() - 2);
        path.lineTo(centre.x() - 1, centre.y() + 4);
        path.closeSubpath();
    }
    painter.fillPath(path, palette().color(QPalette::ButtonText));
    painter.restore();
}

void GridIndicatorColumn::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex row = rowAt(event->position().toPoint().y());
    if (event->button() == Qt::LeftButton && row.isValid()) {
        // Keeps the current column when moving to the clicked row. With no current index, column()
        // is -1 and qMax turns it into column 0.
        m_view.setCurrentIndex(row.siblingAtColumn(qMax(0, m_view.currentIndex().column())));
        // Focus goes to the view, so keyboard navigation carries on from the row just chosen.
        m_view.setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    // Other buttons, and clicks beside no row, get the default handling.
    QWidget::mousePressEvent(event);
}

} // namespace torvel
