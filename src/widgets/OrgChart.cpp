/*
 * Draws a forest of nodes as boxes in a scrollable, zoomable viewport and lets the user select,
 * collapse, rename and re-parent them. m_nodes and m_expanded run in parallel by index. reindex()
 * rebuilds the id-to-index hash, the ordered child lists and the roots. relayout() gives sizes,
 * children and expanded flags to OrgChartLayout and keeps one rect per index, empty for a hidden
 * box. So any change to the node list must be followed by reindex() and then relayout(). Chart
 * coordinates are unzoomed, and a point appears on the viewport at (chart + Margin) * zoom -
 * scroll. The id 0 means "no node" throughout.
 */
#include "OrgChart.h"

#include "OrgChartLayout.h"
#include "OrgChartPainter.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace torvel {

namespace {
// Gaps between boxes and the margin around the chart are in chart units. The zoom factor is
// clamped between MinZoom and MaxZoom.
constexpr qreal HorizontalGap = 16;
constexpr qreal VerticalGap = 40;
constexpr qreal Margin = 20;
constexpr qreal MinZoom = 0.005;
constexpr qreal MaxZoom = 4.0;
} // namespace

OrgChart::OrgChart(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAcceptDrops(true);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

OrgChart::~OrgChart() = default;

void OrgChart::setNodes(std::vector<OrgChartNode> nodes)
{
    // An open editor may refer to a node that the new list lacks, so it is closed first. The
    // selection is reset to 0 without emitting currentNodeChanged.
    closeEditor();
    m_nodes = std::move(nodes);
    m_expanded.assign(m_nodes.size(), true);
    m_current = 0;
    reindex();
    relayout();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

const OrgChartNode* OrgChart::node(int id) const
{
    const int index = indexOf(id);
    return index < 0 ? nullptr : &m_nodes[size_t(index)];
}

void OrgChart::addNode(const OrgChartNode& node)
{
    m_nodes.push_back(node);
    m_expanded.push_back(true);
    // reindex puts the new node into its parent's child list. The parent is then expanded so the
    // new child is visible. If an id is repeated, QHash::insert keeps the later index, so the
    // newest copy is the one found.
    reindex();
    const int parent = indexOf(node.parent);
    if (parent >= 0) {
        m_expanded[size_t(parent)] = true;
    }
    relayout();
}

void OrgChart::updateNode(const OrgChartNode& node)
{
    const int index = indexOf(node.id);
    if (index < 0) {
        return;
    }
    // Only a changed parent or order alters child lists and sibling order, so only then is a
    // reindex needed. A new size or text still needs the relayout.
    const bool moved = m_nodes[size_t(index)].parent != node.parent || m_nodes[size_t(index)].order != node.order;
    m_nodes[size_t(index)] = node;
    if (moved) {
        reindex();
    }
    relayout();
}

void OrgChart::removeNode(int id)
{
    if (indexOf(id) < 0) {
        return;
    }
    // Collects the node and all nodes below it in breadth-first order. The loop goes by position
    // because doomed grows while it is walked. Removing A with child B and grandchild C gives [A,
    // B, C].
    std::vector<int> doomed = {indexOf(id)};
    for (size_t i = 0; i < doomed.size(); ++i) {
        const auto& children = m_children[size_t(doomed[i])];
        doomed.insert(doomed.end(), children.begin(), children.end());
    }
    std::vector<bool> remove(m_nodes.size(), false);
    for (int index : doomed) {
        remove[size_t(index)] = true;
        if (m_nodes[size_t(index)].id == m_current) {
            m_current = 0;
        }
    }
    // The kept nodes and their expanded flags are copied together so the two vectors stay aligned
    // by index.
    std::vector<OrgChartNode> kept;
    std::vector<bool> keptExpanded;
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        if (!remove[i]) {
            kept.push_back(std::move(m_nodes[i]));
            keptExpanded.push_back(m_expanded[i]);
        }
    }
    m_nodes = std::move(kept);
    m_expanded = std::move(keptExpanded);
    reindex();
    relayout();
    // The signal is emitted whenever no node is current afterwards.
    if (m_current == 0) {
        emit currentNodeChanged(0);
    }
}

bool OrgChart::moveNode(int id, int newParent)
{
    const int index = indexOf(id);
    // A new parent that lies below the node would create a cycle, so it is refused, as are unknown
    // ids and the node itself.
    if (index < 0 || indexOf(newParent) < 0 || id == newParent || isBelow(newParent, id)) {
        return false;
    }
    m_nodes[size_t(index)].parent = newParent;
    m_expanded[size_t(indexOf(newParent))] = true;
    reindex();
    relayout();
    return true;
}

void OrgChart::setDefaultNodeSize(QSize size)
{
    m_defaultSize = size;
    relayout();
}

void OrgChart::setCurrentNode(int id)
{
    // An id of 0 clears the selection, while an unknown non-zero id is ignored.
    if (id == m_current || (id != 0 && indexOf(id) < 0)) {
        return;
    }
    m_current = id;
    // Show it: open every collapsed box above it.
    bool opened = false;
    // Walks parent links upward from the node's parent, as long as each id exists, and opens every
    // collapsed ancestor so the box gets a non-empty rect.
    for (int up = indexOf(id) >= 0 ? m_nodes[size_t(indexOf(id))].parent : 0; indexOf(up) >= 0;
         up = m_nodes[size_t(indexOf(up))].parent) {
        if (!m_expanded[size_t(indexOf(up))]) {
            m_expanded[size_t(indexOf(up))] = true;
            opened = true;
        }
        if (up == id) {
            break;   // a malformed cycle
        }
    }
    if (opened) {
        relayout();
    }
    const QRectF box = nodeRect(id);
    if (!box.isEmpty()) {
        // Converts the box to viewport pixels before scrolling and compares it with the scrolled
        // visible area. If it is not wholly visible, the view is centred on it; the scroll bars
        // clamp the values to their ranges.
        const QRect onView = QRectF((box.topLeft() + QPointF(Margin, Margin)) * m_zoom, box.size() * m_zoom).toRect();
        const QRect visible(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()), viewport()->size());
        if (!visible.contains(onView)) {
            horizontalScrollBar()->setValue(onView.center().x() - viewport()->width() / 2);
            verticalScrollBar()->setValue(onView.center().y() - viewport()->height() / 2);
        }
    }
    viewport()->update();
    emit currentNodeChanged(id);
}

bool OrgChart::isExpanded(int id) const
{
    const int index = indexOf(id);
    return index >= 0 && m_expanded[size_t(index)];
}

void OrgChart::setExpanded(int id, bool expanded)
{
    const int index = indexOf(id);
    if (index < 0 || m_expanded[size_t(index)] == expanded) {
        return;
    }
    m_expanded[size_t(index)] = expanded;
    relayout();
}

void OrgChart::fullExpand()
{
    std::fill(m_expanded.begin(), m_expanded.end(), true);
    relayout();
}

void OrgChart::setZoom(qreal zoom)
{
    m_zoom = std::clamp(zoom, MinZoom, MaxZoom);
    // The editor's geometry was computed at the old zoom, so it is closed rather than left
    // misplaced.
    closeEditor();
    updateScrollBars();
    viewport()->update();
}

void OrgChart::fitToView()
{
    const QSizeF size = chartSize();
    if (size.isEmpty()) {
        return;
    }
    // The zoom is picked so the whole chart fits. For example, a chart of 2000x500 in an 800x600
    // viewport gives min(0.4, 1.2) = 0.4.
    setZoom(std::min(qreal(viewport()->width()) / size.width(), qreal(viewport()->height()) / size.height()));
}

QRectF OrgChart::nodeRect(int id) const
{
    const int index = indexOf(id);
    return index < 0 ? QRectF() : m_rects[size_t(index)];
}

QSizeF OrgChart::chartSize() const
{
    // The layout size plus one Margin on each side, in unzoomed units.
    return m_chartSize + QSizeF(2 * Margin, 2 * Margin);
}

QPoint OrgChart::viewportPosition(int id) const
{
    const QPointF centre = (nodeRect(id).center() + QPointF(Margin, Margin)) * m_zoom;
    return centre.toPoint() - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void OrgChart::reindex()
{
    m_indexById.clear();
    m_indexById.reserve(qsizetype(m_nodes.size()));
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        m_indexById.insert(m_nodes[i].id, int(i));
    }
    m_children.assign(m_nodes.size(), {});
    m_roots.clear();
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const int parent = indexOf(m_nodes[i].parent);
        // A node whose parent is unknown or is itself becomes a root.
        if (parent >= 0 && parent != int(i)) {
            m_children[size_t(parent)].push_back(int(i));
        } else {
            m_roots.push_back(int(i));
        }
    }
    // Siblings are sorted by order, with ties broken by id, so the layout does not depend on list
    // position.
    auto bySiblingOrder = [this](int a, int b) {
        const OrgChartNode& x = m_nodes[size_t(a)];
        const OrgChartNode& y = m_nodes[size_t(b)];
        return x.order != y.order ? x.order < y.order : x.id < y.id;
    };
    for (auto& children : m_children) {
        std::sort(children.begin(), children.end(), bySiblingOrder);
    }
    std::sort(m_roots.begin(), m_roots.end(), bySiblingOrder);
}

QSizeF OrgChart::boxSize(const OrgChartNode& node) const
{
    // A width or height of zero or less falls back to the default node size.
    return QSizeF(node.width > 0 ? node.width : m_defaultSize.width(),
                  node.height > 0 ? node.height : m_defaultSize.height());
}

void OrgChart::relayout()
{
    std::vector<OrgChartLayout::Item> items(m_nodes.size());
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        items[i].size = boxSize(m_nodes[i]);
        items[i].children = m_children[i];
        items[i].expanded = m_expanded[i];
    }
    m_rects = OrgChartLayout::layout(items, m_roots, HorizontalGap, VerticalGap);
    QRectF bounds;
    for (const QRectF& rect : m_rects) {
        if (!rect.isEmpty()) {
            bounds = bounds.united(rect);
        }
    }
    // The bounds cover only visible boxes. The extra 16 units of height keep the buttons under the
    // lowest row inside the scroll range.
    m_chartSize = bounds.size() + QSizeF(0, 16);   // room for the last row's buttons
    updateScrollBars();
    viewport()->update();
}

void OrgChart::updateScrollBars()
{
    const QSizeF size = chartSize() * m_zoom;
    // The range is the zoomed chart size minus the viewport, never below 0, so a chart that fits
    // cannot be scrolled.
    horizontalScrollBar()->setRange(0, std::max(0, int(size.width()) - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, int(size.height()) - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
}

QPointF OrgChart::toChart(const QPoint& viewportPoint) const
{
    const QPointF scrolled = viewportPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The inverse of the viewport mapping. At zoom 2 with scroll (100, 0), the point (40, 60)
    // becomes (140, 60) / 2 - 20 = (50, 10).
    return scrolled / m_zoom - QPointF(Margin, Margin);
}

int OrgChart::nodeAt(const QPointF& chartPoint) const
{
    // Returns the first box in index order that contains the point, or 0 when there is none.
    for (size_t i = 0; i < m_rects.size(); ++i) {
        if (!m_rects[i].isEmpty() && m_rects[i].contains(chartPoint)) {
            return m_nodes[i].id;
        }
    }
    return 0;
}

int OrgChart::buttonAt(const QPointF& chartPoint) const
{
    for (size_t i = 0; i < m_rects.size(); ++i) {
        if (!m_rects[i].isEmpty() && hasChildren(int(i))
            && OrgChartPainter::buttonRect(m_rects[i]).adjusted(-2, -2, 2, 2).contains(chartPoint)) {
            return m_nodes[i].id;
        }
    }
    return 0;
}

bool OrgChart::hasChildren(int index) const
{
    return !m_children[size_t(index)].empty();
}

bool OrgChart::isBelow(int id, int ancestor) const
{
    int steps = 0;
    // Walks up the parent links. The step limit of one more than the node count stops a cycle of
    // parents from looping forever.
    for (int up = id; indexOf(up) >= 0 && steps <= int(m_nodes.size()); ++steps) {
        up = m_nodes[size_t(indexOf(up))].parent;
        if (up == ancestor) {
            return true;
        }
    }
    return false;
}

void OrgChart::renderChart(QPainter& painter, const QRectF& area) const
{
    painter.save();
    painter.translate(Margin, Margin);
    const QRectF visible = area.translated(-Margin, -Margin);
    painter.setPen(QColor(110, 110, 110));
    // Connectors are drawn in a first pass so the boxes painted afterwards cover them. Children of
    // collapsed boxes are skipped, and a connector is drawn only when the area spanned by both
    // boxes touches the visible part.
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const QRectF& box = m_rects[i];
        if (box.isEmpty() || !m_expanded[i]) {
            continue;
        }
        for (int child : m_children[i]) {
            const QRectF& childBox = m_rects[size_t(child)];
            if (box.united(childBox).intersects(visible)) {
                OrgChartPainter::drawConnector(painter, box, childBox);
            }
        }
    }
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const QRectF& box = m_rects[i];
        // The cull test reaches 4 units right and 20 below the box, so parts drawn just outside
        // the rect are not lost when only they are in view.
        if (box.isEmpty() || !box.adjusted(0, 0, 4, 20).intersects(visible)) {
            continue;
        }
        OrgChartPainter::drawNode(painter, m_nodes[i], box, m_nodes[i].id == m_current);
        if (hasChildren(int(i))) {
            OrgChartPainter::drawButton(painter, box, m_expanded[i]);
        }
    }
    painter.restore();
}

QPixmap OrgChart::dragImage(int id) const
{
    const OrgChartNode* shown = node(id);
    if (!shown) {
        return {};
    }
    const QSizeF size = boxSize(*shown);
    // The image is drawn at zoom 1 whatever the current zoom, with 4 spare pixels, at 70% opacity.
    QPixmap image((size + QSizeF(4, 4)).toSize());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setOpacity(0.7);
    OrgChartPainter::drawNode(painter, *shown, QRectF(QPointF(0, 0), size), false);
    return image;
}

void OrgChart::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-scroll);
    painter.scale(m_zoom, m_zoom);
    // The scale is applied after the translation, so the scroll is in zoomed pixels. The area
    // handed on still includes the margin, which renderChart removes.
    const QRectF area(scroll / m_zoom, QSizeF(viewport()->size()) / m_zoom);
    renderChart(painter, area);
}

void OrgChart::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void OrgChart::scrollContentsBy(int, int)
{
    // The deltas are ignored and the whole viewport is repainted. The editor is placed in viewport
    // pixels, so it is closed rather than left behind.
    closeEditor();
    viewport()->update();
}

void OrgChart::mousePressEvent(QMouseEvent* event)
{
    const QPointF point = toChart(event->position().toPoint());
    m_pressed = 0;
    // The expand button is tested before the box, so a click on it toggles the box without
    // changing the selection.
    if (const int button = buttonAt(point); button != 0) {
        setExpanded(button, !isExpanded(button));
        return;
    }
    const int hit = nodeAt(point);
    if (hit != 0) {
        setCurrentNode(hit);
        // Any mouse button selects a box, but only the left button arms a drag.
        if (event->button() == Qt::LeftButton) {
            m_pressed = hit;
            m_pressPosition = event->position().toPoint();
        }
    }
}

void OrgChart::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed == 0 || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressPosition).manhattanLength() < QApplication::startDragDistance()) {
        return;
    }
    // m_pressed is cleared before exec, which runs until the drop ends, so that a later move
    // cannot start a second drag. The payload is the node id as decimal text.
    const int dragged = m_pressed;
    m_pressed = 0;
    auto* data = new QMimeData;
    data->setData(mimeType(), QByteArray::number(dragged));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const QPixmap image = dragImage(dragged);
    drag->setPixmap(image);
    drag->setHotSpot(QPoint(image.width() / 2, image.height() / 2));
    drag->exec(Qt::MoveAction);
}

void OrgChart::mouseReleaseEvent(QMouseEvent*)
{
    m_pressed = 0;
}

void OrgChart::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int hit = nodeAt(toChart(event->position().toPoint()));
    if (hit != 0) {
        editCaption(hit);
    }
}

void OrgChart::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Insert:
        // With nothing selected this asks for a new root, with parent 0.
        emit insertRequested(m_current);
        return;
    case Qt::Key_Delete:
        if (m_current != 0) {
            emit deleteRequested(m_current);
        }
        return;
    case Qt::Key_F2:
        if (m_current != 0) {
            editCaption(m_current);
        }
        return;
    case Qt::Key_Plus:
        // With nothing selected, 0 finds no index and setExpanded does nothing.
        setExpanded(m_current, true);
        return;
    case Qt::Key_Minus:
        setExpanded(m_current, false);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void OrgChart::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // One notch is 120 units and zooms by 15%, so two notches give zoom * 1.3225. Deltas below one
    // notch give 0 steps and are accepted without zooming.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) {
        setZoom(m_zoom * std::pow(1.15, steps));
    }
    event->accept();
}

int OrgChart::dropTarget(const QDropEvent* event) const
{
    if (!event->mimeData()->hasFormat(mimeType())) {
        return 0;
    }
    const int dragged = event->mimeData()->data(mimeType()).toInt();
    const int target = nodeAt(toChart(event->position().toPoint()));
    // A drop is refused on empty space, on the dragged node, on anything below it, or when the
    // dragged id is unknown.
    if (target == 0 || target == dragged || indexOf(dragged) < 0 || isBelow(target, dragged)) {
        return 0;
    }
    return target;
}

void OrgChart::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag carrying this format is accepted on entry. dragMoveEvent then decides for each
    // position.
    if (event->mimeData()->hasFormat(mimeType())) {
        event->acceptProposedAction();
    }
}

void OrgChart::dragMoveEvent(QDragMoveEvent* event)
{
    if (dropTarget(event) != 0) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void OrgChart::dropEvent(QDropEvent* event)
{
    const int target = dropTarget(event);
    if (target == 0) {
        event->ignore();
        return;
    }
    const int dragged = event->mimeData()->data(mimeType()).toInt();
    // moveNode checks again. The signal goes out only when the node really moved.
    if (moveNode(dragged, target)) {
        event->acceptProposedAction();
        emit nodeMoved(dragged, target);
    }
}

void OrgChart::editCaption(int id)
{
    closeEditor();
    const QRectF box = nodeRect(id);
    if (box.isEmpty()) {
        return;
    }
    m_editing = id;
    m_editor = new QLineEdit(node(id)->text, viewport());
    m_editor->setObjectName(QStringLiteral("OrgChartCaptionEditor"));
    m_editor->setAlignment(Qt::AlignCenter);
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The editor covers the box at the current zoom and scroll, is vertically centred on it, and
    // is at least 80 pixels wide.
    const QRect onView = QRectF((box.topLeft() + QPointF(Margin, Margin)) * m_zoom, box.size() * m_zoom)
                             .toRect()
                             .translated(-scroll);
    m_editor->setGeometry(onView.left(), onView.center().y() - m_editor->sizeHint().height() / 2,
                          std::max(onView.width(), 80), m_editor->sizeHint().height());
    connect(m_editor, &QLineEdit::returnPressed, this, &OrgChart::commitEditor);
    // Return and loss of focus both commit. The second call finds m_editor cleared and returns at
    // once.
    connect(m_editor, &QLineEdit::editingFinished, this, &OrgChart::commitEditor);
    m_editor->show();
    m_editor->selectAll();
    m_editor->setFocus();
}

void OrgChart::commitEditor()
{
    if (!m_editor || m_editing == 0) {
        return;
    }
    const int id = m_editing;
    const QString text = m_editor->text();
    // The editing state is cleared before setFocus, because taking focus away from the editor
    // raises editingFinished again and would otherwise commit twice. The signal goes out only when
    // the text changed.
    m_editing = 0;
    m_editor->deleteLater();
    m_editor = nullptr;
    setFocus();
    const int index = indexOf(id);
    if (index >= 0 && m_nodes[size_t(index)].text != text) {
        m_nodes[size_t(index)].text = text;
        viewport()->update();
        emit captionEdited(id, text);
    }
}

void OrgChart::closeEditor()
{
    // Discards the editor without storing its text. deleteLater is used because this can run from
    // inside one of the editor's own signals.
    if (m_editor) {
        m_editing = 0;
        m_editor->deleteLater();
        m_editor = nullptr;
    }
}

} // namespace torvel
