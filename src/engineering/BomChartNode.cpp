/*
 * Turns one BOM working-table node into the chart widget's node. Id, parent, name and order are
 * copied as they are. The size, shape, text alignment and fill are translated through
 * SmallestOwnSize and the name and colour tables of CustomBomNodeStyle.
 */
#include "BomChartNode.h"

#include "CustomBomNodeStyle.h"

namespace torvel::BomChartNode {

namespace {
// A case-insensitive linear search that returns 0 both for a match at the start and for no match
// at all.
int indexIn(const QStringList& names, const QString& name)
{
    for (qsizetype index = 0; index < names.size(); ++index) {
        if (names.at(index).compare(name, Qt::CaseInsensitive) == 0) {
            return int(index);
        }
    }
    return 0;
}

constexpr Qt::Alignment TextAlignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
constexpr OrgChartNode::Shape Shapes[] = {OrgChartNode::Shape::Rectangle, OrgChartNode::Shape::RoundRect,
                                          OrgChartNode::Shape::Ellipse, OrgChartNode::Shape::Diamond};
} // namespace

OrgChartNode fromNode(const BomNode& node)
{
    OrgChartNode chart;
    chart.id = node.id;
    chart.parent = node.parent;
    chart.text = node.name;
    chart.order = node.order;
    // The test is strict: a width of exactly 50 also gives 0.
    chart.width = node.width > SmallestOwnSize ? node.width : 0;
    chart.height = node.height > SmallestOwnSize ? node.height : 0;
    // The modulo keeps the index inside Shapes when the style list is longer. For example, index 5
    // gives Shapes[1], RoundRect.
    chart.shape = Shapes[indexIn(CustomBomNodeStyle::shapes(), node.type) % 4];
    chart.textAlignment = TextAlignments[indexIn(CustomBomNodeStyle::textAlignments(), node.align) % 3];
    const QColor fill = CustomBomNodeStyle::colorOf(node.color);
    // An invalid colour, such as one for an unknown name, gives a white box.
    chart.fill = fill.isValid() ? fill : QColor(Qt::white);
    return chart;
}

} // namespace torvel::BomChartNode
