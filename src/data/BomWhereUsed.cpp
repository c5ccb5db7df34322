/*
 * Finds every assembly path that leads up from one part with a single recursive SQL statement,
 * then turns each result row into a WhereUsedRow. Path strings hold stock codes framed by
 * PathSeparator; find() splits them into lists, and the raw string is kept only to sort the rows.
 * topLevelTotals() then sums, per top-level product, the paths that end there.
 */
#include "BomWhereUsed.h"

#include "dataset/Query.h"

#include <QMap>
#include <algorithm>

namespace torvel {

namespace {

// Written before, between and after every stock code in the Visited path, so a whole code can be
// matched as SEP code SEP.
constexpr QChar PathSeparator(0x1F);

// The anchor selects every assembly that directly contains :Part and starts its path as SEP part
// SEP assembly SEP. Each recursive step goes to the assemblies that contain the current one,
// appends their code and multiplies the quantities, with an empty quantity counted as 0. When the
// REPLACE shortens the path, the code is already in it; that row is flagged IsCycle and is not
// expanded further. IsTop is 1 when no component line contains the assembly.
QStringList whereUsedStatement()
{
    const QString sep = QLatin1Char('\'') + QString(PathSeparator) + QLatin1Char('\'');
    return {
        QStringLiteral("WITH RECURSIVE Used (StockCode, Depth, Visited, Quantity, IsCycle) AS ("),
        QStringLiteral(" SELECT c.StockCode, 1, CAST(%1 || c.ComponentStockCode || %1 || c.StockCode || %1 AS TEXT),")
            .arg(sep),
        QStringLiteral("  CAST(COALESCE(c.Quantity, 0) AS DOUBLE PRECISION),"),
        QStringLiteral("  CASE WHEN c.StockCode = c.ComponentStockCode THEN 1 ELSE 0 END"),
        QStringLiteral(" FROM dbo.InventoryComponent c WHERE c.ComponentStockCode = :Part"),
        QStringLiteral(" UNION ALL"),
        QStringLiteral(" SELECT c.StockCode, u.Depth + 1, CAST(u.Visited || c.StockCode || %1 AS TEXT),").arg(sep),
        QStringLiteral("  CAST(COALESCE(c.Quantity, 0) * u.Quantity AS DOUBLE PRECISION),"),
        QStringLiteral("  CASE WHEN LENGTH(REPLACE(u.Visited, %1 || c.StockCode || %1, '')) < LENGTH(u.Visited)")
            .arg(sep),
        QStringLiteral("   THEN 1 ELSE 0 END"),
        QStringLiteral(" FROM Used u INNER JOIN dbo.InventoryComponent c ON c.ComponentStockCode = u.StockCode"),
        QStringLiteral(" WHERE u.IsCycle = 0)"),
        QStringLiteral("SELECT u.StockCode, i.InventoryName, u.Depth, u.Visited, u.Quantity, u.IsCycle,"),
        QStringLiteral(" CASE WHEN EXISTS (SELECT 1 FROM dbo.InventoryComponent above"),
        QStringLiteral("  WHERE above.ComponentStockCode = u.StockCode) THEN 0 ELSE 1 END AS IsTop"),
        QStringLiteral("FROM Used u LEFT OUTER JOIN dbo.Inventory i ON i.StockCode = u.StockCode"),
    };
}

} // namespace

BomWhereUsed BomWhereUsed::find(Connection& production, const QString& stockCode)
{
    Query query(production);
    query.setLines(whereUsedStatement());
    query.bind(QStringLiteral(":Part"), stockCode);
    query.open();
    std::vector<std::pair<QString, WhereUsedRow>> found;
    while (query.next()) {
        WhereUsedRow row;
        row.level = query.value(u"Depth").toInt();
        row.stockCode = query.value(u"StockCode").toString();
        row.inventoryName = query.value(u"InventoryName").toString();
        const QString visited = query.value(u"Visited").toString();
        // Strips the outer separators, splits and reverses. Visited SEP P SEP A SEP B SEP becomes
        // [P, A, B] and then [B, A, P], from the assembly down to the part.
        QStringList upwards = visited.mid(1, visited.size() - 2).split(PathSeparator);
        std::reverse(upwards.begin(), upwards.end());
        row.path = upwards;
        row.quantity = query.value(u"Quantity").toDouble();
        row.closesCycle = query.value(u"IsCycle").toInt() != 0;
        row.topLevel = query.value(u"IsTop").toInt() != 0;
        found.emplace_back(visited, std::move(row));
    }
    // Sorting on the raw path string after the level gives the same row order on every run.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.second.level != b.second.level) {
            return a.second.level < b.second.level;
        }
        return QString::compare(a.first, b.first, Qt::CaseSensitive) < 0;
    });
    BomWhereUsed result;
    result.rows.reserve(found.size());
    for (auto& entry : found) {
        result.rows.push_back(std::move(entry.second));
    }
    return result;
}

// QMap keys the totals by stock code, so the result comes out in stock-code order. Rows that close
// a cycle are left out of the sums.
std::vector<WhereUsedTotal> BomWhereUsed::topLevelTotals() const
{
    QMap<QString, WhereUsedTotal> totals;
    for (const WhereUsedRow& row : rows) {
        if (!row.topLevel || row.closesCycle) {
            continue;
        }
        WhereUsedTotal& total = totals[row.stockCode];
        total.stockCode = row.stockCode;
        total.inventoryName = row.inventoryName;
        total.quantity += row.quantity;
    }
    return {totals.begin(), totals.end()};
}

} // namespace torvel
