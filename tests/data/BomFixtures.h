/*
 * Builds SQL statements and comparison strings for bill-of-materials tests: fixed unit rows, a
 * one-line text form of a BomNode so two explosions can be compared with QCOMPARE, and a seeded
 * multi-level structure. The generator first lists the parts of every level, then draws the
 * component lines from the same random stream, and returns the unit rows ahead of the part and
 * line inserts so units exist before anything refers to them.
 */
#pragma once

#include "data/BomNode.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <vector>

namespace torvel::test {

// Units every BOM fixture uses.
inline QString bomUnitRows()
{
    // The three unit codes used by the part and line helpers and by the generator; expected lines
    // show them as code and name, for example "KG/Kilogram".
    return QStringLiteral("INSERT INTO dbo.InventoryUnitOfMeasurement (UnitCode, UnitName) VALUES "
                          "('PCS', 'Pieces'), ('KG', 'Kilogram'), ('M', 'Metre')");
}

// A node as one comparable line: numbering, part, path values and caption.
inline QString bomNodeLine(const BomNode& node)
{
    // Fields in order: id<parent, level, order, code<parent code, quantity, exploded quantity,
    // lead time, cumulative lead time, unit code/name, caption and " cycle" when closesCycle is
    // set. A root with no exploded quantity prints an empty value after "x", as in "1<0 L0 O0 R<
    // q1 x lt1 ...".
    return QStringLiteral("%1<%2 L%3 O%4 %5<%6 q%7 x%8 lt%9 c%10 %11/%12 '%13'%14")
        .arg(node.id)
        .arg(node.parent)
        .arg(node.level)
        .arg(node.order)
        .arg(node.stockCode, node.parentStockCode, node.quantity.toString(), node.quantityExploded.toString())
        .arg(node.leadTime)
        .arg(node.leadTimeCumulative)
        .arg(node.unitCode, node.unitName, node.name, node.closesCycle ? QStringLiteral(" cycle") : QString());
}

// Keeps node order, so QCOMPARE on the two lists reports the first node that differs.
inline QStringList bomNodeLines(const std::vector<BomNode>& nodes)
{
    QStringList lines;
    for (const BomNode& node : nodes) {
        lines << bomNodeLine(node);
    }
    return lines;
}

// A generated structure of `levels` levels below the top part "T": each
// part of a level has 1 to `maxWidth` components picked from the next
// level's `partsPerLevel` parts, so sub-assemblies are shared by several
// parents. Fixed seed: the same structure every run.
inline QStringList generatedBomRows(int levels, int partsPerLevel, int maxWidth, quint32 seed = 7)
{
    // Every draw for lead times, widths, picks and quantities comes from this one generator in a
    // fixed order, so reordering any draw changes the whole structure.
    QRandomGenerator random(seed);
    QStringList parts = {QStringLiteral("('T', 'Top', 'PCS', 1.5)")};
    QStringList lines;
    auto code = [](int level, int index) {
        // Pads the index to four digits, for example level 2 index 7 gives "L2-0007", so string
        // order of codes matches numeric order.
        return QStringLiteral("L%1-%2").arg(level).arg(index, 4, 10, QLatin1Char('0'));
    };
    for (int level = 1; level <= levels; ++level) {
        for (int index = 0; index < partsPerLevel; ++index) {
            // Parts at indexes 0, 3, 6 and so on are in KG, the rest in PCS; lead times are 0 to
            // 9.75 in quarter steps, which doubles hold exactly, so summed lead times stay exact.
            parts << QStringLiteral("('%1', 'Part %1', '%2', %3)")
                         .arg(code(level, index), index % 3 == 0 ? QStringLiteral("KG") : QStringLiteral("PCS"))
                         .arg(double(random.bounded(40)) / 4.0);
        }
    }
    // Draws a width of 1 to maxWidth and that many distinct indexes of the next level, redrawing
    // duplicates; maxWidth must not exceed partsPerLevel or the loop cannot finish.
    auto addComponents = [&](const QString& parent, int level) {
        const int width = 1 + int(random.bounded(maxWidth));
        QList<int> picked;
        while (picked.size() < width) {
            const int index = int(random.bounded(partsPerLevel));
            if (!picked.contains(index)) {
                picked << index;
                // Quantities are 0.25 to 4 in quarters; the line's unit (PCS for even indexes, M
                // for odd) is chosen apart from the part's own unit.
                lines << QStringLiteral("('%1', '%2', %3, '%4')")
                             .arg(parent, code(level, index))
                             .arg(double(1 + random.bounded(16)) / 4.0)
                             .arg(index % 2 == 0 ? QStringLiteral("PCS") : QStringLiteral("M"));
            }
        }
    };
    // Components always come from the next level, so the structure has no cycle; parts of the last
    // level get none and are leaves.
    addComponents(QStringLiteral("T"), 1);
    for (int level = 1; level < levels; ++level) {
        for (int index = 0; index < partsPerLevel; ++index) {
            addComponents(code(level, index), level + 1);
        }
    }
    QStringList rows = {bomUnitRows()};
    // At most 200 value tuples per INSERT; for example 6 levels of 12 parts plus T give 73 parts
    // and one statement.
    for (qsizetype from = 0; from < parts.size(); from += 200) {
        rows << QStringLiteral("INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode, LeadTime) VALUES ")
                    + parts.mid(from, 200).join(u", ");
    }
    for (qsizetype from = 0; from < lines.size(); from += 200) {
        rows << QStringLiteral("INSERT INTO dbo.InventoryComponent (StockCode, ComponentStockCode, Quantity, "
                               "UnitCode) VALUES ")
                    + lines.mid(from, 200).join(u", ");
    }
    return rows;
}

} // namespace torvel::test
