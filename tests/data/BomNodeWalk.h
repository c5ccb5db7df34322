#pragma once

#include "data/BomNode.h"

#include <vector>

namespace torvel {
class Connection;
}

namespace torvel::test {

// The explosion as a walk: one component query per node, breadth first,
// appending each node's component lines in component-code order. The
// reference the set-based explosion must agree with (and the baseline the
// benchmark measures it against). It has no cycle detection: give it trees.
std::vector<BomNode> explodeNodeByNode(Connection& production, const QString& stockCode);

} // namespace torvel::test
