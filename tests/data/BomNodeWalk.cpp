/*
 * Explodes a part node by node as a reference for tests: reads the root part's row, then walks the
 * growing node vector breadth first, running the component query for each node and appending its
 * lines sorted by component code. Each child takes its id, level, exploded quantity and cumulative
 * lead time from a copy of its parent. Nothing checks for a part repeated on its own path, so the
 * walk only ends on structures without cycles.
 */
#include "BomNodeWalk.h"

#include "data/BomExplosion.h"
#include "dataset/Query.h"

#include <algorithm>

namespace torvel::test {

namespace {

// Left joins keep a line whose component has no Inventory row; its name and lead time then come
// back null, which the caption and lead time of 0 reflect.
const QStringList ComponentListQuery = {
    QStringLiteral("SELECT dbo.InventoryComponent.StockCode, Inventory_1.InventoryName, "
                   "InventoryUnitOfMeasurement_1.UnitName,"),
    QStringLiteral(" dbo.InventoryComponent.ComponentStockCode, dbo.Inventory.InventoryName AS ComponentName, "
                   "dbo.InventoryComponent.Quantity,"),
    QStringLiteral(" dbo.InventoryComponent.UnitCode AS ComponentUnitCode, dbo.InventoryUnitOfMeasurement.UnitName AS "
                   "ComponentUnitName,"),
    QStringLiteral(" dbo.Inventory.LeadTime, dbo.Inventory.EconomicOrderQuantity, Inventory_1.LeadTime AS ParentLeadTime"),
    QStringLiteral("FROM dbo.InventoryComponent LEFT OUTER JOIN"),
    QStringLiteral(" dbo.InventoryUnitOfMeasurement InventoryUnitOfMeasurement_1 ON"),
    QStringLiteral(" dbo.InventoryComponent.UnitCode = InventoryUnitOfMeasurement_1.UnitCode LEFT OUTER JOIN"),
    QStringLiteral(" dbo.Inventory ON dbo.InventoryComponent.ComponentStockCode = dbo.Inventory.StockCode LEFT OUTER JOIN"),
    QStringLiteral(" dbo.Inventory Inventory_1 ON dbo.InventoryComponent.StockCode = Inventory_1.StockCode LEFT OUTER JOIN"),
    QStringLiteral(" dbo.InventoryUnitOfMeasurement ON dbo.InventoryComponent.UnitCode = "
                   "dbo.InventoryUnitOfMeasurement.UnitCode"),
    QStringLiteral("WHERE (dbo.InventoryComponent.StockCode = :StockCode)"),
};

// Quantity and lead time stay QVariant so a null quantity can be kept null on the node instead of
// turning into 0.
struct ComponentLine {
    QString code, name, unitCode, unitName;
    QVariant quantity, leadTime;
};

std::vector<ComponentLine> componentsOf(Connection& production, const QString& code)
{
    Query query(production);
    query.setLines(ComponentListQuery);
    query.bind(QStringLiteral(":StockCode"), code);
    query.open();
    std::vector<ComponentLine> lines;
    while (query.next()) {
        lines.push_back({query.value(u"ComponentStockCode").toString(), query.value(u"ComponentName").toString(),
                         query.value(u"ComponentUnitCode").toString(), query.value(u"ComponentUnitName").toString(),
                         query.value(u"Quantity"), query.value(u"LeadTime")});
    }
    // The query has no ORDER BY, so lines are sorted by code here; for example lines inserted as
    // C2 then C1 come out C1, C2, the order the set-based explosion must also produce.
    std::sort(lines.begin(), lines.end(), [](const ComponentLine& a, const ComponentLine& b) {
        return QString::compare(a.code, b.code, Qt::CaseSensitive) < 0;
    });
    return lines;
}

} // namespace

std::vector<BomNode> explodeNodeByNode(Connection& production, const QString& stockCode)
{
    std::vector<BomNode> nodes;
    Query part(production);
    part.setLines({QStringLiteral("SELECT p.InventoryName, p.LeadTime, p.UnitCode, u.UnitName FROM dbo.Inventory p "
                                  "LEFT OUTER JOIN dbo.InventoryUnitOfMeasurement u ON u.UnitCode = p.UnitCode "
                                  "WHERE p.StockCode = :StockCode")});
    part.bind(QStringLiteral(":StockCode"), stockCode);
    part.open();
    // An unknown code yields an empty vector, with no root node.
    if (!part.next()) {
        return nodes;
    }
    // Level, order and parent keep their BomNode defaults, shown as 0 in expected lines;
    // quantityExploded is left unset on the root.
    BomNode root;
    root.id = 1;
    root.stockCode = stockCode;
    root.inventoryName = part.value(u"InventoryName").toString();
    root.name = BomExplosion::rootCaption(stockCode, root.inventoryName);
    root.quantity = 1.0;
    root.leadTime = part.value(u"LeadTime").toDouble();
    root.leadTimeCumulative = root.leadTime;
    root.unitCode = part.value(u"UnitCode").toString();
    root.unitName = part.value(u"UnitName").toString();
    nodes.push_back(root);
    // The condition rereads nodes.size() on each pass, so children appended below are visited
    // later, giving breadth-first order.
    for (size_t walk = 0; walk < nodes.size(); ++walk) {
        // Copied, not referenced, because push_back below can reallocate the vector.
        const BomNode parent = nodes[walk];
        // The root's exploded quantity is unset, so 1.0 stands in for it as the multiplier.
        const double parentExploded = walk == 0 ? 1.0 : parent.quantityExploded.toDouble();
        for (const ComponentLine& line : componentsOf(production, parent.stockCode)) {
            BomNode node;
            // Ids follow append order and order is id minus one, so both number nodes breadth
            // first.
            node.id = int(nodes.size()) + 1;
            node.order = node.id - 1;
            node.parent = parent.id;
            node.level = parent.level + 1;
            node.stockCode = line.code;
            node.parentStockCode = parent.stockCode;
            node.inventoryName = line.name;
            node.name = BomExplosion::componentCaption(line.code, line.name, line.quantity, line.unitName, line.leadTime);
            node.quantity = line.quantity.isNull() ? QVariant() : QVariant(line.quantity.toDouble());
            node.leadTime = line.leadTime.toDouble();
            // For example R to A 2 and A to B 3: A gets 2 x 1 = 2 and B gets 3 x 2 = 6.
            node.quantityExploded = line.quantity.toDouble() * parentExploded;
            // For example root lead time 1, A 2, B 4: A gets 3 and B gets 4 + 3 = 7.
            node.leadTimeCumulative = node.leadTime + parent.leadTimeCumulative;
            node.unitCode = line.unitCode;
            node.unitName = line.unitName;
            nodes.push_back(node);
        }
    }
    return nodes;
}

} // namespace torvel::test
