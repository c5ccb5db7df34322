#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace torvel {

class Connection;

// Every assembly that contains a part, directly or through sub-assemblies,
// up to the top-level products (assemblies no other part contains), from
// one recursive statement. One row per path: an assembly reached twice
// through different sub-assemblies appears twice.
struct WhereUsedRow {
    int level = 0;                 // 1: contains the part directly
    QString stockCode;             // the assembly
    QString inventoryName;
    QStringList path;              // from the assembly down to the part
    double quantity = 0;           // of the part per one assembly, along this path
    bool topLevel = false;
    bool closesCycle = false;      // the assembly repeats a part of its own path
};

struct WhereUsedTotal {
    QString stockCode;
    QString inventoryName;
    double quantity = 0;           // summed over every path
};

struct BomWhereUsed {
    std::vector<WhereUsedRow> rows;   // by level, then path
    // Throws DatabaseError.
    static BomWhereUsed find(Connection& production, const QString& stockCode);
    // Per top-level product, the part's quantity summed over all its paths.
    std::vector<WhereUsedTotal> topLevelTotals() const;
};

} // namespace torvel
