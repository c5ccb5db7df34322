#pragma once

#include "data/BomNode.h"
#include "widgets/OrgChartNode.h"

namespace torvel {

// How a working-table row is drawn in the chart: a width or height above 50
// is the box's own, anything else takes the chart's default size; the shape
// and text alignment are the index of TYPE and ALIGN in their name lists
// (letter case ignored, an unknown name gives the first); COLOR is the fill.
namespace BomChartNode {
OrgChartNode fromNode(const BomNode& node);
constexpr int SmallestOwnSize = 50;
} // namespace BomChartNode

} // namespace torvel
