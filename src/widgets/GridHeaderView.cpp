/*
 * Extends a horizontal QHeaderView with filter buttons painted at each section's right end,
 * dragging a column out as a "<grid id>:<column>" payload, and accepting drops of group chips and
 * hidden columns. A press is split into three kinds. A press on a filter button is consumed and
 * emits on release. A press on a section's inside may start a column drag. A press on a section's
 * edge is left to QHeaderView for resizing. Drops are checked for grid id and column range, and
 * then signals are emitted; the owner makes the changes.
 */
#include "GridHeaderView.h"

#include "GridGroupBox.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace torvel {

const char* const GridHeaderView::ColumnMimeType = "application/x-torvel-grid-column";
const char* const GridHeaderView::HiddenColumnMimeType = "application/x-torvel-grid-hidden-column";

namespace {
constexpr int FilterButtonWidth = 14;
}

GridHeaderView::GridHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    // Moving is off, so columns leave the header only through this class's own drag.
    setSectionsMovable(false);
    setHighlightSections(false);
    setAcceptDrops(true);
    // Drops are delivered to the viewport, so both the viewport and the header accept them.
    viewport()->setAcceptDrops(true);
}

void GridHeaderView::setFilterButtonsVisible(bool visible)
{
    m_filterButtons = visible;
    viewport()->update();
}

void GridHeaderView::setFilteredColumns(const QSet<int>& columns)
{
    m_filtered = columns;
    viewport()->update();
}

void GridHeaderView::setColumnDragEnabled(bool enabled) { m_columnDrag = enabled; }

QRect GridHeaderView::filterButtonRect(int logicalIndex) const
{
    // An empty rect is returned when the buttons are off, for index -1, or for a hidden section.
    // Its contains() is false, so the press tests fail quietly.
    if (!m_filterButtons || logicalIndex < 0 || isSectionHidden(logicalIndex)) {
        return {};
    }
    const int left = sectionViewportPosition(logicalIndex);
    const int width = sectionSize(logicalIndex);
    // In viewport coordinates, a section at 100 with width 80 gets a button spanning x 164 to 177.
    return QRect(left + width - FilterButtonWidth - 2, 2, FilterButtonWidth, viewport()->height() - 4);
}

void GridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The state is saved around the base painting so its pen and brush do not carry into the
    // arrow.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (!m_filterButtons) {
        return;
    }
    // rect.right() is left + width - 1, so the drawn button lines up with filterButtonRect.
    const QRect button(rect.right() - FilterButtonWidth - 1, rect.top() + 2, FilterButtonWidth, rect.height() - 4);
    const bool filtered = m_filtered.contains(logicalIndex);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(button).center();
    QPainterPath arrow;
    arrow.moveTo(centre.x() - 4, centre.y() - 2);
    arrow.lineTo(centre.x() + 4, centre.y() - 2);
    arrow.lineTo(centre.x(), centre.y() + 3);
    arrow.closeSubpath();
    // The highlight colour marks columns that have a filter.
    painter->fillPath(arrow, filtered ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid));
    painter->restore();
}

void GridHeaderView::mousePressEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    const int section = logicalIndexAt(position);
    // A filter press skips the base class, so QHeaderView records no section press or click for
    // it.
    m_filterPress = event->button() == Qt::LeftButton && filterButtonRect(section).contains(position);
    if (m_filterPress) {
        event->accept();
        return;
    }
    m_dragSection = event->button() == Qt::LeftButton ? section : -1;
    if (m_dragSection >= 0) {
        // A press on a section's edge resizes it; only the inside drags the column.
        const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
        const int start = sectionViewportPosition(section);
        const int end = start + sectionSize(section);
        // With a grip margin of 4, a press in a section spanning 100 to 180 at x 102 or x 177
        // resizes instead of dragging.
        if (position.x() - start <= grip || end - position.x() <= grip) {
            m_dragSection = -1;
        }
    }
    m_pressPosition = position;
    QHeaderView::mousePressEvent(event);
}

void GridHeaderView::mouseMoveEvent(QMouseEvent* event)
{
    // Without drag enabled, or before the start distance, moves go to QHeaderView as usual,
    // including resizing.
    const bool dragging = m_columnDrag && m_dragSection >= 0 && (event->buttons() & Qt::LeftButton)
                          && (event->position().toPoint() - m_pressPosition).manhattanLength()
                                 >= QApplication::startDragDistance();
    if (!dragging) {
        QHeaderView::mouseMoveEvent(event);
        return;
    }
    const int section = m_dragSection;
    // The drag section is cleared before exec, which blocks until the drop, so the move events
    // that follow start no second drag.
    m_dragSection = -1;
    auto* drag = new QDrag(this);
    drag->setMimeData(createColumnMimeData(section));
    drag->exec(Qt::MoveAction);
}

QMimeData* GridHeaderView::createColumnMimeData(int logicalIndex) const
{
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(ColumnMimeType), QStringLiteral("%1:%2").arg(m_gridId).arg(logicalIndex).toUtf8());
    return mime;
}

void GridHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_filterPress) {
        m_filterPress = false;
        const QPoint position = event->position().toPoint();
        const int section = logicalIndexAt(position);
        if (filterButtonRect(section).contains(position)) {
            // The signal is emitted for the button under the release point, so moving off the
            // button before release cancels it.
            emit filterButtonClicked(section);
        }
        event->accept();
        return;
    }
    m_dragSection = -1;
    QHeaderView::mouseReleaseEvent(event);
}

int GridHeaderView::droppedColumn(const QMimeData* mime, const char* mimeType) const
{
    const QString format = QString::fromLatin1(mimeType);
    if (!mime || !mime->hasFormat(format)) {
        return -1;
    }
    const QStringList parts = QString::fromUtf8(mime->data(format)).split(QLatin1Char(':'));
    if (parts.size() != 2 || parts[0] != m_gridId) {
        return -1;
    }
    bool ok = false;
    const int column = parts[1].toInt(&ok);
    // toInt must succeed and the column must lie within count(); otherwise the drop is refused.
    return ok && column >= 0 && column < count() ? column : -1;
}

int GridHeaderView::chipColumn(const QMimeData* mime) const
{
    return droppedColumn(mime, GridGroupBox::ChipMimeType);
}

bool GridHeaderView::acceptsDrop(const QMimeData* mime) const
{
    // Only chips and hidden columns are accepted; the header's own column payload is refused here.
    return chipColumn(mime) >= 0 || droppedColumn(mime, HiddenColumnMimeType) >= 0;
}

void GridHeaderView::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDrop(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void GridHeaderView::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsDrop(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void GridHeaderView::dropEvent(QDropEvent* event)
{
    // A chip is tried first; only a non-chip payload is tested as a hidden column.
    if (takeBackChip(event->mimeData()) || takeBackHiddenColumn(event->mimeData(), event->position().toPoint())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

bool GridHeaderView::takeBackChip(const QMimeData* mime)
{
    const int column = chipColumn(mime);
    if (column < 0) {
        return false;
    }
    emit columnDraggedBack(column);
    return true;
}

bool GridHeaderView::takeBackHiddenColumn(const QMimeData* mime, const QPoint& position)
{
    const int column = droppedColumn(mime, HiddenColumnMimeType);
    if (column < 0) {
        return false;
    }
    emit hiddenColumnDropped(column, dropVisualIndex(position));
    return true;
}

// Dropped on the left half of a section the column goes before it, on the
// right half after it; beyond the last section it goes last.
int GridHeaderView::dropVisualIndex(const QPoint& position) const
{
    const int section = logicalIndexAt(position);
    if (section < 0) {
        // Off any section, the column goes first when left of the start and last otherwise.
        return position.x() < 0 ? 0 : count();
    }
    const int visual = visualIndex(section);
    const int middle = sectionViewportPosition(section) + sectionSize(section) / 2;
    // For a section at visual index 2 spanning 100 to 180, the middle is 140. A drop at x 130
    // gives 2, and one at x 150 gives 3.
    return position.x() < middle ? visual : visual + 1;
}

} // namespace torvel
