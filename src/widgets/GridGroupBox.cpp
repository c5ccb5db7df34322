/*
 * Paints one chip per grouped column and turns mouse, menu and drag events into signals. The box
 * never changes its own chips; the owner calls setChips. chipRect is the single layout rule used
 * by painting, hit testing and drop placement. Drag payloads have the form "<grid id>:<column>".
 * Drops come from the header's column drags or from the box's own chips, and a payload carrying
 * another grid's id is refused.
 */
#include "GridGroupBox.h"

#include "GridHeaderView.h"
#include "GridTexts.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>

namespace torvel {

const char* const GridGroupBox::ChipMimeType = "application/x-torvel-grid-group";

namespace {
constexpr int Margin = 6;
constexpr int ChipSpacing = 10;
constexpr int ArrowWidth = 12;

// Parses "<grid id>:<column>" of the given format; -1 for another grid.
int payloadColumn(const QMimeData* mime, const char* format, const QString& gridId)
{
    if (!mime || !mime->hasFormat(QString::fromLatin1(format))) {
        return -1;
    }
    const QStringList parts = QString::fromUtf8(mime->data(QString::fromLatin1(format))).split(QLatin1Char(':'));
    return parts.size() == 2 && parts[0] == gridId ? parts[1].toInt() : -1;
}
} // namespace

GridGroupBox::GridGroupBox(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("groupByBox"));
    setAcceptDrops(true);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Mid);
}

void GridGroupBox::setChips(const QList<Chip>& chips)
{
    m_chips = chips;
    updateGeometry();
    update();
}

QRect GridGroupBox::chipRect(int position) const
{
    const QFontMetrics metrics(font());
    const int height = metrics.height() + 8;
    int left = Margin;
    for (int i = 0; i < m_chips.size(); ++i) {
        // The width is the caption plus 16 of padding plus the arrow. With a 40 px caption the
        // chip is 68 wide, and the next chip starts at 6 + 68 + 10 = 84.
        const int width = metrics.horizontalAdvance(m_chips[i].caption) + 16 + ArrowWidth;
        // Each level sits a little lower, as the groups nest.
        const QRect rect(left, Margin + i * 4, width, height);
        if (i == position) {
            return rect;
        }
        left += width + ChipSpacing;
    }
    // A position past the last chip gives an empty rect.
    return {};
}

int GridGroupBox::chipAt(const QPoint& point) const
{
    for (int i = 0; i < m_chips.size(); ++i) {
        if (chipRect(i).contains(point)) {
            return i;
        }
    }
    return -1;
}

int GridGroupBox::dropPosition(const QPoint& point) const
{
    for (int i = 0; i < m_chips.size(); ++i) {
        // A drop goes before the first chip whose centre lies right of the point. With chip
        // centres at 40 and 118, a drop at x = 100 gives position 1. Past every centre, the drop
        // goes last.
        if (point.x() < chipRect(i).center().x()) {
            return i;
        }
    }
    return static_cast<int>(m_chips.size());
}

QSize GridGroupBox::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Room is left for the lowest chip's stagger. An empty box is sized as for one chip so its
    // caption fits. Three chips give font height + 8 + 12 + 8.
    const int chips = qMax(1, static_cast<int>(m_chips.size()));
    return {200, metrics.height() + 8 + 2 * Margin + (chips - 1) * 4};
}

// The minimum equals the hint so a layout never squeezes the chips.
QSize GridGroupBox::minimumSizeHint() const { return sizeHint(); }

void GridGroupBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (m_chips.isEmpty()) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(rect().adjusted(Margin, 0, -Margin, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         GridTexts::text(GridTextKey::GroupByBoxCaption));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < m_chips.size(); ++i) {
        const QRect chip = chipRect(i);
        painter.setPen(palette().color(QPalette::Dark));
        painter.setBrush(palette().color(QPalette::Button));
        painter.drawRect(chip.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(chip.adjusted(6, 0, -ArrowWidth - 4, 0), Qt::AlignLeft | Qt::AlignVCenter, m_chips[i].caption);
        const QPointF centre(chip.right() - ArrowWidth / 2.0 - 2, chip.center().y());
        // Ascending puts the flat edge below and the tip above, so the triangle points up;
        // descending points it down.
        const double direction = m_chips[i].order == Qt::AscendingOrder ? -1.0 : 1.0;
        QPainterPath arrow;
        arrow.moveTo(centre.x() - 3.5, centre.y() - direction * 2);
        arrow.lineTo(centre.x() + 3.5, centre.y() - direction * 2);
        arrow.lineTo(centre.x(), centre.y() + direction * 2.5);
        arrow.closeSubpath();
        painter.fillPath(arrow, palette().color(QPalette::ButtonText));
        // A connector runs from each chip to the next at this chip's centre height.
        if (i + 1 < m_chips.size()) {
            const QRect next = chipRect(i + 1);
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawLine(chip.right() + 1, chip.center().y(), next.left() - 1, chip.center().y());
        }
    }
}

void GridGroupBox::mousePressEvent(QMouseEvent* event)
{
    m_pressPosition = event->position().toPoint();
    // Only a left press on a chip arms a drag or a click. The press point is kept to measure the
    // drag distance.
    m_pressedChip = event->button() == Qt::LeftButton ? chipAt(m_pressPosition) : -1;
    QFrame::mousePressEvent(event);
}

void GridGroupBox::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressedChip < 0 || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressPosition).manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    const int column = m_chips[m_pressedChip].column;
    // The pressed chip is cleared before exec, which blocks until the drop, so the release after a
    // drag emits no chipClicked.
    m_pressedChip = -1;
    auto* drag = new QDrag(this);
    drag->setMimeData(createChipMimeData(column));
    drag->exec(Qt::MoveAction);
}

QMimeData* GridGroupBox::createChipMimeData(int column) const
{
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(ChipMimeType), QStringLiteral("%1:%2").arg(m_gridId).arg(column).toUtf8());
    return mime;
}

void GridGroupBox::mouseReleaseEvent(QMouseEvent* event)
{
    const int chip = chipAt(event->position().toPoint());
    // A click counts only when release is over the same chip that was pressed and no drag has
    // started.
    if (event->button() == Qt::LeftButton && chip >= 0 && chip == m_pressedChip) {
        emit chipClicked(m_chips[chip].column);
    }
    m_pressedChip = -1;
    QFrame::mouseReleaseEvent(event);
}

void GridGroupBox::contextMenuEvent(QContextMenuEvent* event)
{
    const int chip = chipAt(event->pos());
    if (chip < 0) {
        return;
    }
    const int column = m_chips[chip].column;
    QMenu menu(this);
    menu.addAction(GridTexts::text(GridTextKey::SortColumnAsc), this,
                   [this, column] { emit chipSortRequested(column, Qt::AscendingOrder); });
    menu.addAction(GridTexts::text(GridTextKey::SortColumnDesc), this,
                   [this, column] { emit chipSortRequested(column, Qt::DescendingOrder); });
    menu.addSeparator();
    QAction* grouped = menu.addAction(GridTexts::text(GridTextKey::GroupByThisField));
    grouped->setCheckable(true);
    grouped->setChecked(true);
    // The action starts checked, and only unchecking it asks to remove the group.
    connect(grouped, &QAction::toggled, this, [this, column](bool on) {
        if (!on) {
            emit chipRemoveRequested(column);
        }
    });
    menu.exec(event->globalPos());
}

int GridGroupBox::droppedColumn(const QMimeData* mime) const
{
    // A header column payload is tried first; if neither format is valid, the result is -1.
    const int fromHeader = payloadColumn(mime, GridHeaderView::ColumnMimeType, m_gridId);
    return fromHeader >= 0 ? fromHeader : payloadColumn(mime, ChipMimeType, m_gridId);
}

void GridGroupBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (droppedColumn(event->mimeData()) >= 0) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void GridGroupBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (droppedColumn(event->mimeData()) >= 0) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void GridGroupBox::dropEvent(QDropEvent* event)
{
    const int column = droppedColumn(event->mimeData());
    if (column < 0) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Header columns and dragged chips both end here, so reordering a chip also arrives as
    // columnDropped with its new position.
    emit columnDropped(column, dropPosition(event->position().toPoint()));
}

} // namespace torvel
