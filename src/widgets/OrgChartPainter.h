#pragma once

#include "OrgChartNode.h"

#include <QRectF>

class QPainter;

namespace torvel {

// Draws one chart box: a raised shape (a shadow below and to the right, a
// light upper-left edge, a dark lower-right edge), its fill colour and its
// text wrapped inside, vertically centred.
namespace OrgChartPainter {
void drawNode(QPainter& painter, const OrgChartNode& node, const QRectF& box, bool selected);
void drawConnector(QPainter& painter, const QRectF& parent, const QRectF& child);
// The expand/collapse button under a box with children.
QRectF buttonRect(const QRectF& box);
void drawButton(QPainter& painter, const QRectF& box, bool expanded);
} // namespace OrgChartPainter

} // namespace torvel
