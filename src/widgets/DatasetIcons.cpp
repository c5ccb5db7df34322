/*
 * Draws one picture for each dataset action on a transparent 24×24 pixmap with QPainter and keeps
 * it in a process-wide cache keyed by the action kind. Navigation pictures are filled triangles
 * and bars in one blue. Insert and Post are drawn in green strokes, Delete and Cancel in red
 * strokes. Edit is a filled triangle pointing up, and Refresh is an open arc with a filled arrow
 * head.
 */
#include "DatasetIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace torvel {

namespace {

constexpr int Size = 24;

// Builds a triangle 8 wide and 12 tall whose base or tip sits at x = left and which is centred on
// y = 12. With pointsLeft the tip is at (left, 12) and the base runs from (left + 8, 6) to (left +
// 8, 18); otherwise the two are swapped.
QPainterPath triangle(bool pointsLeft, qreal left)
{
    QPainterPath path;
    if (pointsLeft) {
        path.moveTo(left, 12);
        path.lineTo(left + 8, 6);
        path.lineTo(left + 8, 18);
    } else {
        path.moveTo(left + 8, 12);
        path.lineTo(left, 6);
        path.lineTo(left, 18);
    }
    path.closeSubpath();
    return path;
}

QPixmap draw(DatasetActions::Kind kind)
{
    using Kind = DatasetActions::Kind;
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor navigation(40, 80, 150);
    QPen pen(navigation, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (kind) {
    case Kind::First:
        // A bar at x 5 to 7.5 followed by a left triangle spanning x 9 to 17. Last mirrors this
        // around the centre: a triangle at 7 to 15 and a bar at 16.5 to 19.
        painter.fillRect(QRectF(5, 6, 2.5, 12), navigation);
        painter.fillPath(triangle(true, 9), navigation);
        break;
    case Kind::Prior:
        // A triangle starting at 8 spans x 8 to 16, so the single arrows sit centred on x = 12.
        painter.fillPath(triangle(true, 8), navigation);
        break;
    case Kind::Next:
        painter.fillPath(triangle(false, 8), navigation);
        break;
    case Kind::Last:
        painter.fillPath(triangle(false, 7), navigation);
        painter.fillRect(QRectF(16.5, 6, 2.5, 12), navigation);
        break;
    case Kind::Insert:
        pen.setColor(QColor(30, 130, 60));
        painter.setPen(pen);
        painter.drawLine(QPointF(12, 5), QPointF(12, 19));
        painter.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case Kind::Delete:
        pen.setColor(QColor(180, 40, 40));
        painter.setPen(pen);
        painter.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case Kind::Edit: {
        QPainterPath up;
        up.moveTo(12, 6);
        up.lineTo(18, 16);
        up.lineTo(6, 16);
        up.closeSubpath();
        painter.fillPath(up, navigation);
        break;
    }
    case Kind::Post:
        pen.setColor(QColor(30, 130, 60));
        painter.setPen(pen);
        painter.drawPolyline(QPolygonF({QPointF(5, 12), QPointF(10, 17), QPointF(19, 7)}));
        break;
    case Kind::Cancel:
        pen.setColor(QColor(180, 40, 40));
        painter.setPen(pen);
        painter.drawLine(QPointF(6, 6), QPointF(18, 18));
        painter.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case Kind::Refresh: {
        painter.setPen(pen);
        // Qt arc angles are in sixteenths of a degree. This draws 290 degrees starting at 60,
        // leaving a 70 degree gap at the upper right where the head is filled.
        painter.drawArc(QRectF(5, 5, 14, 14), 60 * 16, 290 * 16);
        QPainterPath head;
        head.moveTo(19.5, 4);
        head.lineTo(19.5, 10.5);
        head.lineTo(13.5, 9);
        head.closeSubpath();
        painter.fillPath(head, navigation);
        break;
    }
    }
    return pixmap;
}

} // namespace

QIcon DatasetIcons::icon(DatasetActions::Kind kind)
{
    // Each kind is drawn only on its first request; later calls return the cached QIcon, and
    // entries are never removed.
    static QHash<int, QIcon> cache;
    const int key = static_cast<int>(kind);
    if (!cache.contains(key)) {
        cache.insert(key, QIcon(draw(kind)));
    }
    return cache.value(key);
}

} // namespace torvel
