#pragma once

#include <QRectF>
#include <QSizeF>
#include <vector>

namespace torvel {

// A tidy layout of a forest in linear time: every subtree is laid out in a
// frame of its own (children side by side, the parent centred over its first
// and last child), each child's frame is kept as an offset from its parent's,
// and one pass from the roots down adds the offsets up. Rows take the height
// of their tallest box. Boxes never overlap.
class OrgChartLayout {
public:
    struct Item {
        QSizeF size;
        std::vector<int> children;   // indexes into the item list, in order
        bool expanded = true;        // collapsed items place no children
    };

    // roots: indexes of the top items in order. Returns one rectangle per
    // item; items below a collapsed one get an empty rectangle.
    static std::vector<QRectF> layout(const std::vector<Item>& items, const std::vector<int>& roots,
                                      qreal horizontalGap, qreal verticalGap);
};

} // namespace torvel
