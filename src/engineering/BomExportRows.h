#pragma once

#include "data/BomNode.h"

#include "reporting/ListRowSource.h"

#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

namespace torvel {

struct BomWhereUsed;

// A BOM as a plain table for a spreadsheet or a CSV file: column titles and
// rows of values (numbers stay numbers).
struct BomExportTable {
    QString title;
    QStringList headers;
    std::vector<QVariantList> rows;
};

namespace BomExportRows {
// One row per node in tree order, the stock code indented two spaces per level.
BomExportTable indented(const std::vector<BomNode>& nodes);
// One row per part and unit below the root: the exploded quantities of all
// its occurrences summed (a part used under several parents counts each
// path), in stock-code order. Nodes that close a cycle are left out.
BomExportTable flattened(const std::vector<BomNode>& nodes);
// One row per assembly and path that uses the part.
BomExportTable whereUsed(const BomWhereUsed& used);
// The table as rows for the exporter; a column's type is that of its values.
std::unique_ptr<ListRowSource> rowSource(const BomExportTable& table);
} // namespace BomExportRows

} // namespace torvel
