/*
 * Writes the engineering tables of the demo data. writeBlock turns every part of every family into
 * one Inventory row, adds routing operations for the produced families, and adds one component row
 * for each BOM edge. Each block uses its own stock codes but the same edges, so every block
 * repeats the same product structure. writeCustomBoms walks those edges breadth-first from three
 * finished goods and writes an exploded BOM tree for each one, using block 0 codes.
 */
#include "DemoPartBuilder.h"

#include "BatchInserter.h"
#include "DemoBuilderTables.h"

namespace torvel {

using namespace demo;

DemoPartBuilder::DemoPartBuilder(DemoBuilderTables& tables, const std::vector<Edge>& edges)
    : m_tables(tables), m_edges(edges)
{
}

void DemoPartBuilder::writeBlock(int block)
{
    // Parts are written family by family, each in index order, before any component row. The stock
    // codes come from stockCode(part, block), which keeps the blocks apart.
    auto& parts = m_tables.inserter(QStringLiteral("Inventory"),
        {QStringLiteral("StockCode"), QStringLiteral("InventoryName"), QStringLiteral("UnitCode"),
         QStringLiteral("InventoryTypeID"), QStringLiteral("PartCode"), QStringLiteral("DepartmentCode"),
         QStringLiteral("EconomicOrderQuantity"), QStringLiteral("Status"), QStringLiteral("ABC"),
         QStringLiteral("Notes"), QStringLiteral("Active"), QStringLiteral("BOMTypeID"), QStringLiteral("BOMNotes"),
         QStringLiteral("LeadTime")});
    auto& components = m_tables.inserter(QStringLiteral("InventoryComponent"),
                                         {QStringLiteral("StockCode"), QStringLiteral("ComponentStockCode"),
                                          QStringLiteral("Quantity"), QStringLiteral("UnitCode")});
    auto& partOps = m_tables.inserter(QStringLiteral("InventoryOperation"),
        {QStringLiteral("StockCode"), QStringLiteral("[Order]"), QStringLiteral("PreviousOperationNeeded"),
         QStringLiteral("ArriveTime"), QStringLiteral("OperationCode"), QStringLiteral("WorkCenterCode"),
         QStringLiteral("SetupTime"), QStringLiteral("StandardTime"), QStringLiteral("Overlap"), QStringLiteral("Note"),
         QStringLiteral("ResourceGroupCode")});
    for (int f = 0; f < FamilyCount; ++f) {
        const C::PartFamily& fam = family(f);
        for (int k = 0; k < familySize(f); ++k) {
            const PartRef part{f, k};
            const QString code = stockCode(part, block);
            // This test relies on the produced families being numbered at or before MadeComponent
            // in the family enumeration.
            const bool made = f <= MadeComponent;
            // Only the last part of the BoughtComponent and RawMaterial families is obsolete. It
            // gets status Obsolete, a replacement note and Active set to false.
            const bool obsolete = k == familySize(f) - 1 && (f == BoughtComponent || f == RawMaterial);
            // Produced parts have no order quantity and store null. Hardware uses 500, and other
            // bought parts use 50 + 10 × (k % 5); for example, k = 7 gives 70.
            const double eoq = made ? 0.0 : (f == Hardware ? 500.0 : 50.0 + 10.0 * (k % 5));
            // PartCode is "TPC-" plus the stock code from its fourth character on. RawMaterial and
            // Hardware parts have no PartCode. The lead time formula here must stay equal to the
            // leadTime lambda in writeCustomBoms.
            parts.add({code, partName(part, block), unitOf(part), fam.typeId,
                       f == RawMaterial || f == Hardware ? QVariant() : QVariant(QStringLiteral("TPC-%1").arg(code.mid(3))),
                       made ? QStringLiteral("PRD") : QStringLiteral("LOG"), made ? QVariant() : QVariant(eoq),
                       obsolete ? QStringLiteral("Obsolete") : QStringLiteral("Released"), fam.abc,
                       obsolete ? QVariant(QStringLiteral("Replaced; use up the remaining stock.")) : QVariant(),
                       !obsolete, fam.bomTypeId,
                       f == FinishedGood ? QVariant(QStringLiteral("Released by engineering, revision B.")) : QVariant(),
                       fam.leadTime + (k % 4)});
            // The routing plan is fixed for finished goods and subassemblies, and taken from the
            // catalogue name for made components. Bought families keep an empty plan, so they get
            // no operations.
            QString plan;
            if (f == FinishedGood) {
                plan = QStringLiteral("RT-FINAL");
            } else if (f == Subassembly) {
                plan = QStringLiteral("RT-SUBASSY");
            } else if (f == MadeComponent) {
                plan = fam.names[size_t(k)].routing;
            }
            if (!plan.isEmpty()) {
                const C::RoutingPlan& routing = C::routingPlans()[size_t(routingIndex(plan))];
                for (qsizetype n = 0; n < routing.operations.size(); ++n) {
                    const C::StandardOperation& op = operation(routing.operations.at(n));
                    // Operations are numbered 10, 20, 30, …. Each one after the first names the
                    // order of the operation before it, and the first stores null. Overlap is 50
                    // only for operations of typeId 4.
                    partOps.add({code, int(n + 1) * 10, n == 0 ? QVariant() : QVariant(int(n) * 10), 0.0, op.code,
                                 op.workCenter, op.setupHours, op.hoursPerUnit, op.typeId == 4 ? 50.0 : 0.0, QVariant(),
                                 resourceGroupOf(op.workCenter)});
                }
            }
        }
    }
    // One row is written for each edge, with both ends resolved to this block's stock codes. The
    // unit is the child's unit.
    for (const Edge& edge : m_edges) {
        components.add({stockCode(edge.parent, block), stockCode(edge.child, block), edge.quantity, unitOf(edge.child)});
    }
}

// Three custom BOMs: the exploded standard BOM of the first three products.
void DemoPartBuilder::writeCustomBoms()
{
    // Header and node rows are written per BOM. The nodes refer only to block 0 stock codes.
    auto& boms = m_tables.inserter(QStringLiteral("ProductionBOM"),
                                   {QStringLiteral("BOMCode"), QStringLiteral("BOMDescription"), QStringLiteral("StockCode")});
    auto& nodes = m_tables.inserter(QStringLiteral("ProductionBOMDetail"),
        {QStringLiteral("BOMCode"), QStringLiteral("ID"), QStringLiteral("PARENT"), QStringLiteral("StockCode"),
         QStringLiteral("InventoryName"), QStringLiteral("ParentStockCode"), QStringLiteral("NAME"),
         QStringLiteral("[Order]"), QStringLiteral("Level"), QStringLiteral("Quantity"), QStringLiteral("UnitCode"),
         QStringLiteral("UnitName"), QStringLiteral("QuantityExploded"), QStringLiteral("LeadTime"),
         QStringLiteral("LeadTimeCumulative"), QStringLiteral("CDATE"), QStringLiteral("CBY"), QStringLiteral("WIDTH"),
         QStringLiteral("HEIGHT"), QStringLiteral("TYPE"), QStringLiteral("COLOR"), QStringLiteral("IMAGE"),
         QStringLiteral("IMAGEALIGN"), QStringLiteral("ALIGN")});
    // Looks up the unit name by its code and returns an empty string when no unit matches.
    const auto unitName = [](const QString& code) {
        for (const auto& unit : C::units()) {
            if (unit.code == code) {
                return unit.name;
            }
        }
        return QString();
    };
    const auto leadTime = [](const PartRef& part) { return family(part.family).leadTime + (part.index % 4); };
    // The codes run CB-001 to CB-003, zero-padded to three digits. The roots are finished goods 0
    // to 2.
    for (int b = 0; b < 3; ++b) {
        const QString bomCode = QStringLiteral("CB-%1").arg(b + 1, 3, 10, QLatin1Char('0'));
        const PartRef root{FinishedGood, b};
        boms.add({bomCode, QStringLiteral("Customer version of %1").arg(partName(root, 0)), stockCode(root, 0)});
        struct Node {
            PartRef part;
            int id;
            int parent;
            int level;
            double quantity;
            double exploded;
            double leadCumulative;
        };
        // The vector acts as a breadth-first queue that grows while it is read. IDs are handed out
        // in push order starting at 1, so a node's ID is its queue position plus one. This is why
        // queue[parent - 1] finds the parent.
        std::vector<Node> queue{{root, 1, 0, 0, 1.0, 1.0, leadTime(root)}};
        int nextId = 2;
        // An index is used instead of an iterator because push_back below may reallocate the
        // vector.
        for (size_t at = 0; at < queue.size(); ++at) {
            // The node is copied by value so that the pushes in the edge loop cannot leave it
            // dangling.
            const Node node = queue[at];
            const QString parentCode = node.parent == 0 ? QString() : stockCode(queue[size_t(node.parent - 1)].part, 0);
            // The root stores null for PARENT and QuantityExploded. [Order] is the ID minus one,
            // so nodes are ordered breadth-first.
            nodes.add({bomCode, node.id, node.parent == 0 ? QVariant() : QVariant(node.parent), stockCode(node.part, 0),
                       partName(node.part, 0), text(parentCode),
                       stockCode(node.part, 0) + QLatin1Char(' ') + partName(node.part, 0), node.id - 1, node.level,
                       node.quantity, unitOf(node.part), unitName(unitOf(node.part)),
                       node.parent == 0 ? QVariant() : QVariant(node.exploded), leadTime(node.part), node.leadCumulative,
                       QVariant(), QVariant(), 90, 70, QStringLiteral("Rectangle"), 16777215, -1,
                       QStringLiteral("Left-Top"), QStringLiteral("Center")});
            // A part reached through several parents is added once for each path. The exploded
            // quantity multiplies the quantities along the path: root → subassembly × 2 →
            // component × 3 gives 6. The cumulative lead time adds up the lead times along the
            // same path.
            for (const Edge& edge : m_edges) {
                if (edge.parent == node.part) {
                    queue.push_back({edge.child, nextId++, node.id, node.level + 1, edge.quantity,
                                     node.exploded * edge.quantity, node.leadCumulative + leadTime(edge.child)});
                }
            }
        }
    }
}

} // namespace torvel
