/*
 * Computes a rectangle for every item of a forest in three passes over one pre-order list. The
 * first pass walks the expanded part from the roots with an explicit stack, recording each item's
 * depth and marking it visited. The second goes through the list backwards, so every child is
 * measured before its parent, and gives each subtree a width, a box position and child offsets
 * relative to itself. The third adds those offsets up from the roots down and stacks the rows.
 * Items never visited keep a default, empty rectangle.
 */
#include "OrgChartLayout.h"

#include <algorithm>

namespace torvel {

namespace {

// Working state per item. placed means "reached in the first pass", and the later passes use it to
// tell which children are shown.
struct Frame {
    qreal boxLeft = 0;    // the item's own box, in its subtree's frame
    qreal width = 0;      // of the whole subtree
    qreal offset = 0;     // of this subtree's frame in its parent's frame
    int depth = 0;
    bool placed = false;
};

} // namespace

std::vector<QRectF> OrgChartLayout::layout(const std::vector<Item>& items, const std::vector<int>& roots,
                                           qreal horizontalGap, qreal verticalGap)
{
    const size_t count = items.size();
    std::vector<Frame> frames(count);
    std::vector<QRectF> result(count);

    // Pre-order list of the visible items (iterative: trees can be deep).
    std::vector<int> order;
    order.reserve(count);
    // Roots are pushed in reverse so that the first root is popped first. Children are pushed
    // reversed for the same reason, which keeps their order in the list.
    std::vector<int> stack(roots.rbegin(), roots.rend());
    for (int root : roots) {
        frames[size_t(root)].depth = 0;
    }
    while (!stack.empty()) {
        const int index = stack.back();
        stack.pop_back();
        Frame& frame = frames[size_t(index)];
        if (frame.placed) {
            continue;   // a malformed forest never loops
        }
        frame.placed = true;
        order.push_back(index);
        const Item& item = items[size_t(index)];
        if (item.expanded) {
            for (auto it = item.children.rbegin(); it != item.children.rend(); ++it) {
                frames[size_t(*it)].depth = frame.depth + 1;
                stack.push_back(*it);
            }
        }
    }

    // Post-order (reverse pre-order): each subtree in its own frame.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Item& item = items[size_t(*it)];
        Frame& frame = frames[size_t(*it)];
        const qreal width = item.size.width();
        std::vector<int> shown;
        if (item.expanded) {
            for (int child : item.children) {
                if (frames[size_t(child)].placed) {
                    shown.push_back(child);
                }
            }
        }
        // A leaf or a collapsed item is exactly as wide as its own box.
        if (shown.empty()) {
            frame.boxLeft = 0;
            frame.width = width;
            continue;
        }
        // Children sit side by side, one gap apart. Example: widths 30 and 50 with a gap of 10
        // give offsets 0 and 40, and next ends at 100.
        qreal next = 0;
        for (int child : shown) {
            frames[size_t(child)].offset = next;
            next += frames[size_t(child)].width + horizontalGap;
        }
        const Frame& first = frames[size_t(shown.front())];
        const Frame& last = frames[size_t(shown.back())];
        const qreal firstCentre = first.offset + first.boxLeft + items[size_t(shown.front())].size.width() / 2;
        const qreal lastCentre = last.offset + last.boxLeft + items[size_t(shown.back())].size.width() / 2;
        // Centres the parent between its outer children's centres. Continuing the example, centres
        // 15 and 65 give a parent of width 40 a boxLeft of 20, and a subtree width of max(60, 90)
        // = 90.
        qreal boxLeft = (firstCentre + lastCentre) / 2 - width / 2;
        // A parent wider than its children would start left of its frame, so the children move
        // right instead. Example: a parent of width 100 over one child of width 20 gets boxLeft
        // -40, so the child moves to offset 40 and stays centred under the parent.
        const qreal shift = boxLeft < 0 ? -boxLeft : 0;
        if (shift > 0) {
            for (int child : shown) {
                frames[size_t(child)].offset += shift;
            }
            boxLeft = 0;
        }
        frame.boxLeft = boxLeft;
        frame.width = std::max(boxLeft + width, next - horizontalGap + shift);
    }

    // Row heights, then absolute positions from the roots down.
    std::vector<qreal> rowHeight;
    for (int index : order) {
        const size_t depth = size_t(frames[size_t(index)].depth);
        if (rowHeight.size() <= depth) {
            rowHeight.resize(depth + 1, 0);
        }
        rowHeight[depth] = std::max(rowHeight[depth], items[size_t(index)].size.height());
    }
    std::vector<qreal> rowTop(rowHeight.size(), 0);
    for (size_t depth = 1; depth < rowHeight.size(); ++depth) {
        // Example: row heights 40 and 30 with a gap of 20 put row 1 at 60 and row 2 at 110.
        rowTop[depth] = rowTop[depth - 1] + rowHeight[depth - 1] + verticalGap;
    }
    std::vector<qreal> frameLeft(count, 0);
    qreal nextRoot = 0;
    for (int root : roots) {
        if (frames[size_t(root)].placed) {
            frameLeft[size_t(root)] = nextRoot;
            nextRoot += frames[size_t(root)].width + horizontalGap;
        }
    }
    // Pre-order means a parent's frame position is set before its children read it.
    for (int index : order) {
        const Item& item = items[size_t(index)];
        const Frame& frame = frames[size_t(index)];
        const qreal left = frameLeft[size_t(index)];
        result[size_t(index)] = QRectF(QPointF(left + frame.boxLeft, rowTop[size_t(frame.depth)]), item.size);
        if (item.expanded) {
            for (int child : item.children) {
                frameLeft[size_t(child)] = left + frames[size_t(child)].offset;
            }
        }
    }
    return result;
}

} // namespace torvel
