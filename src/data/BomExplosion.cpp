/*
 * Explodes a part's bill of materials into a flat, ordered list of BomNode. explode reads the root
 * part first. It then runs one recursive SQL statement that returns every node below the root,
 * with its path of codes, exploded quantity, cumulative lead time and a cycle flag. The rows are
 * sorted by depth and path and numbered, and each is linked to its parent by looking up the
 * parent's path. The caption helpers build the node names and cut them to CaptionLength.
 */
#include "BomExplosion.h"

#include "dataset/Query.h"

#include <QHash>
#include <QLocale>
#include <algorithm>

namespace torvel {

namespace {

// Joins the part codes of a node's path. It sorts below every printable
// character, so comparing two joined paths compares their codes one by one.
constexpr QChar PathSeparator(0x1F);
// Light red (red in the lowest byte): the node that closes a cycle.
constexpr int CycleColor = 0xFF + (0x80 << 8) + (0x80 << 16);

// The LEFT OUTER JOIN means a part whose unit has no row is still found, with an empty unit name.
const QStringList RootStatement = {
    QStringLiteral("SELECT p.StockCode, p.InventoryName, p.LeadTime, p.UnitCode, u.UnitName"),
    QStringLiteral("FROM dbo.Inventory p LEFT OUTER JOIN dbo.InventoryUnitOfMeasurement u ON u.UnitCode = p.UnitCode"),
    QStringLiteral("WHERE p.StockCode = :Root"),
};

// Every node below the root with its path, exploded quantity and cumulative
// lead time. A node whose part is already on its path is returned with
// IsCycle = 1 and its components are not followed, so the recursion ends.
QStringList recursiveTreeStatement(const QString& separator)
{
    // The separator goes into the SQL text as a quoted literal; it is not bound as a parameter.
    const QString sep = QLatin1Char('\'') + separator + QLatin1Char('\'');
    // The anchor part takes the root's direct components. It starts the path as
    // sep-root-sep-component-sep, and the cumulative lead time as the root's plus the component's.
    // The recursive part appends each code and multiplies the quantity down the path: 2 per root
    // times 3 per component gives 6. It flags a cycle when removing sep-code-sep from the path
    // shortens it. For example, with path |FG-1|SA-2| and component FG-1, the removal shortens the
    // path, so IsCycle is 1. The condition IsCycle = 0 stops the recursion below such a node.
    return {
        QStringLiteral("WITH RECURSIVE Tree (StockCode, ParentStockCode, Quantity, UnitCode, Depth, Visited,"),
        QStringLiteral(" Exploded, LeadTimeCumulative, IsCycle) AS ("),
        QStringLiteral(" SELECT c.ComponentStockCode, c.StockCode, c.Quantity, c.UnitCode, 1,"),
        QStringLiteral("  CAST(%1 || c.StockCode || %1 || c.ComponentStockCode || %1 AS TEXT),").arg(sep),
        QStringLiteral("  CAST(COALESCE(c.Quantity, 0) AS DOUBLE PRECISION),"),
        QStringLiteral("  CAST(COALESCE(p.LeadTime, 0) + COALESCE(i.LeadTime, 0) AS DOUBLE PRECISION),"),
        QStringLiteral("  CASE WHEN c.ComponentStockCode = c.StockCode THEN 1 ELSE 0 END"),
        QStringLiteral(" FROM dbo.InventoryComponent c"),
        QStringLiteral("  LEFT OUTER JOIN dbo.Inventory p ON p.StockCode = c.StockCode"),
        QStringLiteral("  LEFT OUTER JOIN dbo.Inventory i ON i.StockCode = c.ComponentStockCode"),
        QStringLiteral(" WHERE c.StockCode = :Root"),
        QStringLiteral(" UNION ALL"),
        QStringLiteral(" SELECT c.ComponentStockCode, c.StockCode, c.Quantity, c.UnitCode, t.Depth + 1,"),
        QStringLiteral("  CAST(t.Visited || c.ComponentStockCode || %1 AS TEXT),").arg(sep),
        QStringLiteral("  CAST(COALESCE(c.Quantity, 0) * t.Exploded AS DOUBLE PRECISION),"),
        QStringLiteral("  CAST(t.LeadTimeCumulative + COALESCE(i.LeadTime, 0) AS DOUBLE PRECISION),"),
        QStringLiteral("  CASE WHEN LENGTH(REPLACE(t.Visited, %1 || c.ComponentStockCode || %1, '')) < LENGTH(t.Visited)")
            .arg(sep),
        QStringLiteral("   THEN 1 ELSE 0 END"),
        QStringLiteral(" FROM Tree t INNER JOIN dbo.InventoryComponent c ON c.StockCode = t.StockCode"),
        QStringLiteral("  LEFT OUTER JOIN dbo.Inventory i ON i.StockCode = c.ComponentStockCode"),
        QStringLiteral(" WHERE t.IsCycle = 0)"),
        QStringLiteral("SELECT t.StockCode, t.ParentStockCode, t.Quantity, t.UnitCode, u.UnitName, i.InventoryName,"),
        QStringLiteral(" i.LeadTime, t.Depth, t.Visited, t.Exploded, t.LeadTimeCumulative, t.IsCycle"),
        QStringLiteral("FROM Tree t LEFT OUTER JOIN dbo.Inventory i ON i.StockCode = t.StockCode"),
        QStringLiteral(" LEFT OUTER JOIN dbo.InventoryUnitOfMeasurement u ON u.UnitCode = t.UnitCode"),
    };
}

// A node paired with its path, which serves both as the sort key and as the parent lookup key.
struct PathRow {
    BomNode node;
    QString path;   // separator-joined codes from the root down to this node
};

// Starting the backward search at size() - 2 skips the path's trailing separator.
QString parentPath(const QString& path)
{
    // "|A|B|C|" -> "|A|B|"
    const qsizetype last = path.lastIndexOf(PathSeparator, path.size() - 2);
    return path.left(last + 1);
}

QStringList pathCodes(const QString& path)
{
    // Drops the outer separators before splitting, so "|A|B|" gives A and B with no empty entries.
    return path.mid(1, path.size() - 2).split(PathSeparator);
}

// The last code is the repetition, and indexOf finds its first occurrence. For example,
// |FG-1|SA-2|FG-1| gives FG-1, SA-2, FG-1, and a part that is its own component, |A|A|, gives A,
// A.
QStringList cyclePath(const QString& path)
{
    const QStringList codes = pathCodes(path);
    const qsizetype first = codes.indexOf(codes.last());
    return codes.mid(first);
}

QString cut(const QString& text, int length)
{
    // Cuts the text to length UTF-16 units without adding any mark.
    return text.size() > length ? text.left(length) : text;
}

} // namespace

QStringList BomExplosion::treeStatement()
{
    // This is the same statement that explode runs.
    return recursiveTreeStatement(QString(PathSeparator));
}

QString BomExplosion::formatNumber(const QVariant& value)
{
    // The workstation's separator, read once: asking the system per caption is slow.
    static const QLocale locale = [] {
        QLocale system = QLocale::system();
        system.setNumberOptions(QLocale::OmitGroupSeparator);
        return system;
    }();
    // A null value is shown as 0. The format uses 15 significant digits and no group separator.
    // For example, 0.1 * 3 prints as 0.3, 1234567 prints as 1234567, and 2.5 prints as 2,5 under a
    // comma locale.
    return locale.toString(value.isNull() ? 0.0 : value.toDouble(), 'g', 15);
}

QString BomExplosion::componentCaption(const QString& code, const QString& name, const QVariant& quantity,
                                       const QString& unitName, const QVariant& leadTime)
{
    // For example, code SA-2, name Frame, quantity 2, unit pcs and lead time 3 give "SA-2 Frame
    // [Q:2 pcs] (LT:3)".
    return cut(code + QLatin1Char(' ') + name + QStringLiteral(" [Q:") + formatNumber(quantity) + QLatin1Char(' ')
                   + unitName + QStringLiteral("] (LT:") + formatNumber(leadTime) + QLatin1Char(')'),
               CaptionLength);
}

QString BomExplosion::rootCaption(const QString& code, const QString& name)
{
    return cut(code + QLatin1Char(' ') + name, CaptionLength);
}

QString BomExplosion::cycleCaption(const QString& caption)
{
    const QString mark = QStringLiteral(" (cycle)");
    // The caption is cut to 92 characters so that the 8-character " (cycle)" still fits within
    // 100.
    return cut(caption, CaptionLength - int(mark.size())) + mark;
}

BomExplosion BomExplosion::explode(Connection& production, const QString& stockCode)
{
    BomExplosion result;
    Query root(production);
    root.setLines(RootStatement);
    root.bind(QStringLiteral(":Root"), stockCode);
    root.open();
    // For an unknown part, partFound stays false and nodes stays empty.
    if (!root.next()) {
        return result;
    }
    result.partFound = true;
    BomNode rootNode;
    rootNode.id = 1;
    rootNode.stockCode = root.value(u"StockCode").toString();
    rootNode.inventoryName = root.value(u"InventoryName").toString();
    rootNode.name = rootCaption(rootNode.stockCode, rootNode.inventoryName);
    // The root counts once, and its cumulative lead time is its own. This agrees with the anchor,
    // which adds the root's lead time to each first-level component.
    rootNode.quantity = 1.0;
    rootNode.leadTime = root.value(u"LeadTime").toDouble();
    rootNode.leadTimeCumulative = rootNode.leadTime;
    // The part's own unit: the component lines say nothing about the root's.
    rootNode.unitCode = root.value(u"UnitCode").toString();
    rootNode.unitName = root.value(u"UnitName").toString();
    root.close();

    Query tree(production);
    tree.setLines(recursiveTreeStatement(QString(PathSeparator)));
    tree.bind(QStringLiteral(":Root"), stockCode);
    tree.setStreaming(true);   // read to the end before anything else runs
    tree.open();
    std::vector<PathRow> rows;
    // These indices follow the order of the SELECT list in recursiveTreeStatement; a change there
    // must be made here too.
    enum Column { Code, ParentCode, Quantity, UnitCode, UnitName, Name, LeadTime, Depth, Visited, Exploded, Cumulative, Cycle };
    while (tree.next()) {
        PathRow row;
        BomNode& node = row.node;
        node.stockCode = tree.value(Code).toString();
        node.parentStockCode = tree.value(ParentCode).toString();
        node.inventoryName = tree.value(Name).toString();
        const QVariant quantity = tree.value(Quantity);
        // A component line without a quantity keeps a null quantity here, while its exploded
        // quantity and its caption count it as 0.
        node.quantity = quantity.isNull() ? QVariant() : QVariant(quantity.toDouble());
        const QVariant leadTime = tree.value(LeadTime);
        node.leadTime = leadTime.toDouble();
        node.quantityExploded = tree.value(Exploded).toDouble();
        node.leadTimeCumulative = tree.value(Cumulative).toDouble();
        node.unitCode = tree.value(UnitCode).toString();
        node.unitName = tree.value(UnitName).toString();
        node.level = tree.value(Depth).toInt();
        node.closesCycle = tree.value(Cycle).toInt() != 0;
        // The raw lead-time value is passed, so a missing lead time shows as 0.
        node.name = componentCaption(node.stockCode, node.inventoryName, node.quantity, node.unitName, leadTime);
        if (node.closesCycle) {
            node.name = cycleCaption(node.name);
            node.color = CycleColor;
        }
        row.path = tree.value(Visited).toString();
        rows.push_back(std::move(row));
    }
    tree.close();

    // Sorting by level first gives breadth-first order. Within a level, comparing whole paths
    // orders the nodes by their parents' order first and then by their own codes. For example,
    // |R|A| sorts before |R|A-1|, because 0x1F is below '-'.
    std::sort(rows.begin(), rows.end(), [](const PathRow& a, const PathRow& b) {
        if (a.node.level != b.node.level) {
            return a.node.level < b.node.level;
        }
        return QString::compare(a.path, b.path, Qt::CaseSensitive) < 0;
    });

    result.nodes.reserve(rows.size() + 1);
    result.nodes.push_back(std::move(rootNode));
    QHash<QString, int> idByPath;
    idByPath.reserve(qsizetype(rows.size()) + 1);
    // The root's path is keyed from the requested code, with ID 1.
    idByPath.insert(PathSeparator + stockCode + PathSeparator, 1);
    for (PathRow& row : rows) {
        BomNode& node = row.node;
        // The root occupies index 0, so each node's ID is its index plus 1, and Order is the ID
        // minus 1.
        node.id = int(result.nodes.size()) + 1;
        node.order = node.id - 1;
        // Parents lie one level up, so they were numbered and added to idByPath before their
        // children.
        node.parent = idByPath.value(parentPath(row.path));
        if (node.closesCycle) {
            // Cycle nodes are not added to idByPath; the statement returns nothing below them.
            result.cycles.append(cyclePath(row.path));
        } else {
            idByPath.insert(row.path, node.id);
        }
        result.nodes.push_back(std::move(node));
    }
    return result;
}

} // namespace torvel
