#pragma once

namespace torvel {

class TableCursor;

// Adds a node to a custom BOM below the current node: the next free ID of the
// BOM, the current node as its parent, one level deeper. The user then types
// the part and quantity in the grid; the first node of an empty BOM is a root.
class BomNodeAdder {
public:
    explicit BomNodeAdder(TableCursor& nodes) : m_nodes(nodes) {}
    bool add();   // false when the insert was refused

private:
    TableCursor& m_nodes;
};

} // namespace torvel
