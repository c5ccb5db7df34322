#pragma once

#include "DemoBuilderSupport.h"

namespace torvel {

class DemoBuilderTables;

// Engineering data: the parts of each block with their BOM and operations,
// and the custom BOMs of the first products.
class DemoPartBuilder {
public:
    DemoPartBuilder(DemoBuilderTables& tables, const std::vector<demo::Edge>& edges);
    void writeBlock(int block);
    void writeCustomBoms();

private:
    DemoBuilderTables& m_tables;
    const std::vector<demo::Edge>& m_edges;
};

} // namespace torvel
