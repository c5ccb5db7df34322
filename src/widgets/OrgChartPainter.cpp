/*
 * Draws the parts of one chart box with a QPainter. outline() turns a node's shape into a path,
 * and textArea() shrinks the box to where text fits. drawNode paints the shadow, fill, two edge
 * strokes and text, in that order. drawConnector draws the elbow line between two boxes, and the
 * button helpers draw the expand/collapse square under a box. drawNode and drawButton save and
 * restore the painter's state, while drawConnector uses whatever pen the caller has set.
 */
#include "OrgChartPainter.h"

#include <QPainter>
#include <QPainterPath>

namespace torvel::OrgChartPainter {

namespace {

// Shadow offset in both directions. The button sits this far plus one below a box, so it clears
// the shadow.
constexpr qreal Raise = 3;
constexpr qreal ButtonSize = 11;

QPainterPath outline(OrgChartNode::Shape shape, const QRectF& box)
{
    QPainterPath path;
    switch (shape) {
    case OrgChartNode::Shape::Rectangle:
        path.addRect(box);
        break;
    case OrgChartNode::Shape::RoundRect:
        // Corner radii of 10 in the box's units.
        path.addRoundedRect(box, 10, 10);
        break;
    case OrgChartNode::Shape::Ellipse:
        path.addEllipse(box);
        break;
    case OrgChartNode::Shape::Diamond:
        // The diamond joins the midpoints of the box's four edges.
        path.moveTo(box.center().x(), box.top());
        path.lineTo(box.right(), box.center().y());
        path.lineTo(box.center().x(), box.bottom());
        path.lineTo(box.left(), box.center().y());
        path.closeSubpath();
        break;
    }
    return path;
}

// The part of the box the text may use: inner area of round shapes.
QRectF textArea(OrgChartNode::Shape shape, const QRectF& box)
{
    switch (shape) {
    case OrgChartNode::Shape::Ellipse:
        // Ellipse and diamond keep text away from their curved or slanted edges by insetting 15%
        // and 25% of each side. Other shapes are inset by a fixed 4 by 3.
        return box.adjusted(box.width() * 0.15, box.height() * 0.15, -box.width() * 0.15, -box.height() * 0.15);
    case OrgChartNode::Shape::Diamond:
        return box.adjusted(box.width() * 0.25, box.height() * 0.25, -box.width() * 0.25, -box.height() * 0.25);
    default:
        return box.adjusted(4, 3, -4, -3);
    }
}

} // namespace

void drawNode(QPainter& painter, const OrgChartNode& node, const QRectF& box, bool selected)
{
    painter.save();
    // Only curved and slanted shapes are antialiased; rectangles are drawn without it.
    painter.setRenderHint(QPainter::Antialiasing, node.shape != OrgChartNode::Shape::Rectangle);
    const QPainterPath shape = outline(node.shape, box);
    // The shadow is painted first, so the fill covers all of it except the part offset below and
    // to the right.
    painter.fillPath(shape.translated(Raise, Raise), QColor(0, 0, 0, 70));
    painter.fillPath(shape, node.fill);
    painter.setPen(QPen(QColor(255, 255, 255), 1.5));
    // A white stroke, then a darker one offset half a pixel down-right, give the raised edges.
    // Selection widens the dark stroke and turns it blue.
    painter.drawPath(shape);
    painter.setPen(QPen(selected ? QColor(0, 90, 200) : QColor(90, 90, 90), selected ? 2.5 : 1));
    painter.drawPath(shape.translated(0.5, 0.5));
    painter.setPen(Qt::black);
    // AlignVCenter is added to the node's own alignment.
    painter.drawText(textArea(node.shape, box), int(node.textAlignment | Qt::AlignVCenter) | Qt::TextWordWrap,
                     node.text);
    painter.restore();
}

void drawConnector(QPainter& painter, const QRectF& parent, const QRectF& child)
{
    // Elbow connector: down from the parent's bottom centre to halfway, across, then down to the
    // child's top centre.
    const qreal middle = (parent.bottom() + child.top()) / 2;
    painter.drawLine(QPointF(parent.center().x(), parent.bottom()), QPointF(parent.center().x(), middle));
    painter.drawLine(QPointF(parent.center().x(), middle), QPointF(child.center().x(), middle));
    painter.drawLine(QPointF(child.center().x(), middle), QPointF(child.center().x(), child.top()));
}

QRectF buttonRect(const QRectF& box)
{
    return QRectF(box.center().x() - ButtonSize / 2, box.bottom() + Raise + 1, ButtonSize, ButtonSize);
}

void drawButton(QPainter& painter, const QRectF& box, bool expanded)
{
    const QRectF button = buttonRect(box);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(Qt::white);
    painter.drawRect(button);
    const QPointF c = button.center();
    painter.drawLine(QPointF(button.left() + 2, c.y()), QPointF(button.right() - 2, c.y()));
    if (!expanded) {
        // The horizontal bar is always drawn; the vertical bar turns it into a plus when
        // collapsed.
        painter.drawLine(QPointF(c.x(), button.top() + 2), QPointF(c.x(), button.bottom() - 2));
    }
    painter.restore();
}

} // namespace torvel::OrgChartPainter
