/*
 * Builds plain export tables from BOM data. indented walks the node tree depth first, flattened
 * totals exploded quantities per stock code and unit, and whereUsed copies the where-used rows
 * with their paths joined. rowSource turns any of these tables into a ListRowSource for the
 * exporter. It needs each row to have one value per header.
 */
#include "BomExportRows.h"

#include "data/BomWhereUsed.h"

#include <QMap>
#include <QSet>
#include <algorithm>

namespace torvel::BomExportRows {

BomExportTable indented(const std::vector<BomNode>& nodes)
{
    BomExportTable table;
    table.title = QStringLiteral("Indented BOM");
    table.headers = {QStringLiteral("Level"),    QStringLiteral("Stock Code"), QStringLiteral("Description"),
                     QStringLiteral("Quantity"), QStringLiteral("Unit"),       QStringLiteral("Exploded"),
                     QStringLiteral("Lead Time"), QStringLiteral("LT Cumulative")};
    // Depth-first, children in sibling order, so each part sits under its parent.
    QMap<int, QList<const BomNode*>> children;
    // Nodes are grouped by parent id; roots are the nodes with parent 0. A node whose parent is
    // neither 0 nor a listed id is never reached and is left out.
    for (const BomNode& node : nodes) {
        children[node.parent].append(&node);
    }
    for (auto& list : children) {
        // Ties in order are broken by id, so siblings with equal order still come out in a fixed
        // sequence.
        std::sort(list.begin(), list.end(), [](const BomNode* a, const BomNode* b) {
            return a->order != b->order ? a->order < b->order : a->id < b->id;
        });
    }
    QList<const BomNode*> stack;
    // The roots are pushed in reverse so that takeLast pops them in sibling order. The children
    // are pushed the same way below.
    for (auto it = children.value(0).crbegin(); it != children.value(0).crend(); ++it) {
        stack.append(*it);
    }
    QSet<int> seen;
    while (!stack.isEmpty()) {
        const BomNode* node = stack.takeLast();
        // A node reached a second time, for example through a cycle of parent ids, is skipped.
        // Each id therefore gives at most one row.
        if (seen.contains(node->id)) {
            continue;
        }
        seen.insert(node->id);
        // The level stays a number in the first column and also indents the code. Level 2 puts
        // four spaces before the stock code.
        table.rows.push_back({node->level, QString(node->level * 2, QLatin1Char(' ')) + node->stockCode,
                              node->inventoryName, node->quantity, node->unitCode, node->quantityExploded,
                              node->leadTime, node->leadTimeCumulative});
        const QList<const BomNode*> below = children.value(node->id);
        for (auto it = below.crbegin(); it != below.crend(); ++it) {
            stack.append(*it);
        }
    }
    return table;
}

BomExportTable flattened(const std::vector<BomNode>& nodes)
{
    BomExportTable table;
    table.title = QStringLiteral("Flattened BOM");
    table.headers = {QStringLiteral("Stock Code"), QStringLiteral("Description"), QStringLiteral("Total Quantity"),
                     QStringLiteral("Unit")};
    struct Total {
        QString name;
        double quantity = 0;
    };
    // The key is stock code and unit, so a part used in two units gives two rows. QMap keeps them
    // ordered by code, then unit. The name kept is that of the last node seen.
    QMap<std::pair<QString, QString>, Total> totals;
    for (const BomNode& node : nodes) {
        // Parent 0 marks the root, which is not a component of itself.
        if (node.parent == 0 || node.closesCycle) {
            continue;
        }
        Total& total = totals[{node.stockCode, node.unitCode}];
        total.name = node.inventoryName;
        // A null or non-numeric exploded quantity adds 0.
        total.quantity += node.quantityExploded.toDouble();
    }
    for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
        table.rows.push_back({it.key().first, it.value().name, it.value().quantity, it.key().second});
    }
    return table;
}

BomExportTable whereUsed(const BomWhereUsed& used)
{
    BomExportTable table;
    table.title = QStringLiteral("Where Used");
    table.headers = {QStringLiteral("Level"),    QStringLiteral("Stock Code"), QStringLiteral("Description"),
                     QStringLiteral("Quantity"), QStringLiteral("Top Level"),  QStringLiteral("Path")};
    for (const WhereUsedRow& row : used.rows) {
        table.rows.push_back({row.level, row.stockCode, row.inventoryName, row.quantity, row.topLevel,
                              row.path.join(QStringLiteral(" > ")) + (row.closesCycle ? QStringLiteral(" (cycle)") : QString())});
    }
    return table;
}

std::unique_ptr<ListRowSource> rowSource(const BomExportTable& table)
{
    QList<ExportColumn> columns;
    for (qsizetype column = 0; column < table.headers.size(); ++column) {
        FieldType type = FieldType::String;
        // Only the first non-null value of the column decides its type. A column with no values,
        // or whose first value is text or a date, stays String.
        for (const QVariantList& row : table.rows) {
            const QVariant& value = row.at(column);
            if (value.isNull()) {
                continue;
            }
            if (value.typeId() == QMetaType::Double) {
                type = FieldType::Float;
            } else if (value.typeId() == QMetaType::Int) {
                type = FieldType::Integer;
            } else if (value.typeId() == QMetaType::Bool) {
                type = FieldType::Boolean;
            }
            break;
        }
        // The field name is the header with its spaces and dots removed: "Lead Time" becomes
        // "LeadTime", and "LT Cumulative" becomes "LTCumulative".
        const QString name = QString(table.headers.at(column)).remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
        columns << ExportColumn{name, table.headers.at(column), type};
    }
    return std::make_unique<ListRowSource>(columns, table.rows);
}

} // namespace torvel::BomExportRows
