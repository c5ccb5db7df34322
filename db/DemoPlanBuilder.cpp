/*
 * Plans the demo data before anything is written. planBlockShape builds the BOM edges shared by
 * every block, and planWorkOrders builds one block's work orders, each with its routing lines.
 * plan runs both in that order, and each one clears its vector first, so plan can run again
 * without piling up entries. Each step draws from its own Dice, so changing the draws in one step
 * leaves the results of the other unchanged. The prefix helpers map a made component's name to the
 * raw materials it can be cut from.
 */
#include "DemoPlanBuilder.h"

#include "DemoDataBuilder.h"

#include <algorithm>

namespace torvel {

using namespace demo;

namespace {

// The raw materials a made component is cut from, by the start of its name.
QStringList stockMaterialsFor(const QString& componentName)
{
    // Entries are checked in order and the first prefix that matches wins. Names that match no
    // prefix fall back to Steel bar.
    static const std::vector<std::pair<QString, QStringList>> table{
        {QStringLiteral("Drive Shaft"), {QStringLiteral("Steel bar")}},
        {QStringLiteral("Flange"), {QStringLiteral("Steel bar")}},
        {QStringLiteral("Housing"), {QStringLiteral("Cast iron")}},
        {QStringLiteral("Gear Wheel"), {QStringLiteral("Steel bar")}},
        {QStringLiteral("Bracket"), {QStringLiteral("Steel sheet")}},
        {QStringLiteral("Cover Plate"), {QStringLiteral("Steel sheet"), QStringLiteral("Stainless sheet")}},
        {QStringLiteral("Bushing"), {QStringLiteral("Stainless bar"), QStringLiteral("Aluminium bar")}},
        {QStringLiteral("Base Frame"), {QStringLiteral("Square tube"), QStringLiteral("Rectangular tube"),
                                        QStringLiteral("Steel tube")}},
        {QStringLiteral("Piston Rod"), {QStringLiteral("Stainless bar")}},
        {QStringLiteral("Side Panel"), {QStringLiteral("Steel sheet"), QStringLiteral("Aluminium plate")}},
    };
    for (const auto& [prefix, materials] : table) {
        if (componentName.startsWith(prefix)) {
            return materials;
        }
    }
    return {QStringLiteral("Steel bar")};
}

// Returns, in raw-material order, the index of each raw material whose name starts with one of the
// prefixes. A material matching two prefixes is listed twice, and an empty list is returned when
// nothing matches.
std::vector<int> rawIndexesStartingWith(const QStringList& prefixes)
{
    std::vector<int> indexes;
    const auto& names = C::rawMaterials().names;
    for (size_t i = 0; i < names.size(); ++i) {
        for (const QString& prefix : prefixes) {
            if (names[i].name.startsWith(prefix)) {
                indexes.push_back(int(i));
            }
        }
    }
    return indexes;
}

QString rtfInstructions(const QString& first, const QString& second)
{
    // The first text becomes a plain paragraph. The second becomes a bold paragraph in colour
    // table entry 1 (red 192), after which colour and bold are switched off again. The texts are
    // inserted as they are, so braces or backslashes in them would act as RTF markup.
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red192\\green0\\blue0;}"
                          "\\f0\\fs20 %1\\par \\b\\cf1 %2\\cf0\\b0\\par }")
        .arg(first, second);
}

} // namespace

void DemoPlanBuilder::plan()
{
    planBlockShape();
    planWorkOrders();
}

void DemoPlanBuilder::planBlockShape()
{
    Dice dice(1);
    m_edges.clear();
    // Draws until it has count different values below range, returned in draw order. The target is
    // capped at range so the loop ends even when count is larger, and a range of 0 returns an
    // empty list.
    const auto pickDistinct = [&dice](int count, int range) {
        std::vector<int> picked;
        while (int(picked.size()) < std::min(count, range)) {
            const int candidate = dice.below(range);
            if (std::find(picked.begin(), picked.end(), candidate) == picked.end()) {
                picked.push_back(candidate);
            }
        }
        return picked;
    };
    // Finished goods: 2-3 subassemblies, bought parts and hardware. The first
    // subassembly is built into the first two products (a shared subassembly).
    for (int k = 0; k < familySize(FinishedGood); ++k) {
        std::vector<int> subs = pickDistinct(dice.between(2, 3), familySize(Subassembly));
        // When subassembly 0 was not drawn for product 0 or 1, it replaces the first pick. Because
        // 0 was absent, the list stays distinct, and both products share that subassembly.
        if (k < 2 && std::find(subs.begin(), subs.end(), 0) == subs.end()) {
            subs.front() = 0;
        }
        for (int s : subs) {
            m_edges.push_back({{FinishedGood, k}, {Subassembly, s}, double(dice.between(1, 2))});
        }
        for (int p : pickDistinct(dice.between(1, 2), familySize(BoughtComponent))) {
            m_edges.push_back({{FinishedGood, k}, {BoughtComponent, p}, double(dice.between(1, 2))});
        }
        m_edges.push_back({{FinishedGood, k}, {Hardware, dice.below(familySize(Hardware))}, double(dice.between(4, 16))});
    }
    // Subassemblies: 2-4 made components, some bought parts, one hardware item.
    for (int k = 0; k < familySize(Subassembly); ++k) {
        for (int c : pickDistinct(dice.between(2, 4), familySize(MadeComponent))) {
            m_edges.push_back({{Subassembly, k}, {MadeComponent, c}, double(dice.between(1, 4))});
        }
        // Between zero and two bought parts are picked, so a subassembly may have none.
        for (int p : pickDistinct(dice.between(0, 2), familySize(BoughtComponent))) {
            m_edges.push_back({{Subassembly, k}, {BoughtComponent, p}, double(dice.between(1, 2))});
        }
        m_edges.push_back({{Subassembly, k}, {Hardware, dice.below(familySize(Hardware))}, double(dice.between(2, 12))});
    }
    // Made components: cut from one stock material, coated or welded as made.
    const std::vector<int> powder = rawIndexesStartingWith({QStringLiteral("Powder coating")});
    const std::vector<int> wire = rawIndexesStartingWith({QStringLiteral("Welding wire")});
    for (int k = 0; k < familySize(MadeComponent); ++k) {
        const C::PartName& name = C::madeComponents().names[size_t(k)];
        // The random pick below relies on at least one raw material matching the component's stock
        // prefixes.
        const std::vector<int> stock = rawIndexesStartingWith(stockMaterialsFor(name.name));
        const int material = stock[size_t(dice.below(int(stock.size())))];
        const QString unit = C::rawMaterials().names[size_t(material)].unit;
        // The quantity range depends on the material's unit: KG is 2 to 25, M2 is 0.1 to 1.2, and
        // any other unit is 0.1 to 0.6, all rounded to two decimals.
        const double quantity = unit == QLatin1String("KG") ? round2(dice.real(2, 25))
                              : unit == QLatin1String("M2") ? round2(dice.real(0.1, 1.2))
                                                             : round2(dice.real(0.1, 0.6));
        m_edges.push_back({{MadeComponent, k}, {RawMaterial, material}, quantity});
        const C::RoutingPlan& plan = C::routingPlans()[size_t(routingIndex(name.routing))];
        if (plan.operations.contains(QStringLiteral("PAINT"))) {
            m_edges.push_back({{MadeComponent, k}, {RawMaterial, powder[size_t(dice.below(int(powder.size())))]},
                               round2(dice.real(0.1, 0.5))});
        }
        if (plan.operations.contains(QStringLiteral("WELD"))) {
            m_edges.push_back({{MadeComponent, k}, {RawMaterial, wire[size_t(dice.below(int(wire.size())))]},
                               round2(dice.real(0.05, 0.3))});
        }
    }
}

void DemoPlanBuilder::planWorkOrders()
{
    Dice dice(2);
    m_workOrders.clear();
    // Normal appears twice, so it is drawn about half the time.
    static const QStringList priorities{QStringLiteral("Low"), QStringLiteral("Normal"), QStringLiteral("Normal"),
                                        QStringLiteral("High")};
    for (int i = 0; i < DemoDataBuilder::WorkOrdersPerBlock; ++i) {
        WorkOrderPlan wo;
        // Orders cycle by index: finished good, subassembly, made component. The quantities are
        // multiples of 5 (5 to 50), of 10 (10 to 100) and of 10 (20 to 500), in that order.
        const int kind = i % 3;
        if (kind == 0) {
            wo.product = {FinishedGood, dice.below(familySize(FinishedGood))};
            wo.routingPlan = routingIndex(QStringLiteral("RT-FINAL"));
            wo.quantity = dice.between(1, 10) * 5;
        } else if (kind == 1) {
            wo.product = {Subassembly, dice.below(familySize(Subassembly))};
            wo.routingPlan = routingIndex(QStringLiteral("RT-SUBASSY"));
            wo.quantity = dice.between(1, 10) * 10;
        } else {
            wo.product = {MadeComponent, dice.below(familySize(MadeComponent))};
            wo.routingPlan = routingIndex(C::madeComponents().names[size_t(wo.product.index)].routing);
            wo.quantity = dice.between(2, 50) * 10;
        }
        wo.typeId = 1;
        // The type rules are checked in order and the first match wins. For example, i = 35 is
        // rework (35 % 12 == 11), i = 17 is a prototype, and i = 8 is spare parts. Rework also
        // replaces the routing and sets a quantity of 1 to 8. A prototype keeps its routing and
        // gets 1 to 3 units.
        if (i % 12 == 11) {
            wo.typeId = 2;  // rework
            wo.routingPlan = routingIndex(QStringLiteral("RT-REWORK"));
            wo.quantity = dice.between(1, 8);
        } else if (i % 10 == 7) {
            wo.typeId = 3;  // prototype
            wo.quantity = dice.between(1, 3);
        } else if (i % 9 == 8) {
            wo.typeId = 4;  // spare parts
        }
        // The scheduled day is from i to i + 5. Orders scheduled before day 21 are completed,
        // except that those with i % 17 == 5 (such as i = 5) are cancelled. Days 21 to 34 are
        // active and later days are pending.
        wo.scheduledDay = i + dice.below(6);
        wo.priority = priorities[dice.below(int(priorities.size()))];
        if (wo.scheduledDay < 21) {
            wo.status = i % 17 == 5 ? QStringLiteral("Cancelled") : QStringLiteral("Completed");
        } else if (wo.scheduledDay < 35) {
            wo.status = QStringLiteral("Active");
        } else {
            wo.status = QStringLiteral("Pending");
        }
        // Only finished-good orders that are not rework get a sales order, numbered 4100 + i; for
        // example, i = 3 gives 4103.
        if (kind == 0 && wo.typeId != 2) {
            wo.salesOrder = 4100 + i;
        }
        // Every fourth order gets instructions. Every eighth gets the customer-inspection line
        // instead of the keep-together line.
        if (i % 4 == 0) {
            wo.instructions = rtfInstructions(QStringLiteral("Material from the released stock only."),
                                              i % 8 == 0 ? QStringLiteral("Customer inspection before shipping.")
                                                         : QStringLiteral("Keep the lot together until final inspection."));
        }
        // Routing lines follow the plan, one after the other from 07:00 of the scheduled day.
        const C::RoutingPlan& plan = C::routingPlans()[size_t(wo.routingPlan)];
        // Seconds are counted from the start of day 0, so this is 07:00 on the scheduled day.
        qint64 second = qint64(wo.scheduledDay) * 86400 + 7 * 3600;
        for (qsizetype n = 0; n < plan.operations.size(); ++n) {
            const C::StandardOperation& op = operation(plan.operations.at(n));
            // The machine is drawn from the active machines of the work center, and the line gets
            // an empty machine when there are none.
            const QStringList machines = activeMachinesOf(op.workCenter);
            RoutingLine line;
            // Orders 10, 20, 30, … match the operation numbering that DemoPartBuilder writes for
            // part routings.
            line.order = int(n + 1) * 10;
            line.operation = op.code;
            line.workCenter = op.workCenter;
            line.machine = machines.isEmpty() ? QString() : machines.at(dice.below(int(machines.size())));
            line.startSecond = second;
            // The duration is the setup time plus quantity × time per unit, capped at 16 hours.
            // With a setup of 1 h, 0.1 h per unit and 50 units, the line runs 6 h, from 07:00 to
            // 13:00.
            const double hours = std::min(16.0, op.setupHours + wo.quantity * op.hoursPerUnit);
            line.endSecond = second + qint64(hours * 3600);
            // Operations of typeId 5 always yield 100. All others draw a yield between 96 and 100.
            line.yield = op.typeId == 5 ? 100.0 : round2(dice.real(96, 100));
            if (dice.chance(15)) {
                line.note = QStringLiteral("See drawing note %1").arg(dice.between(1, 9));
            }
            wo.routing.push_back(line);
            // The next line starts one hour after this one ends; in the example above, at 14:00.
            second = line.endSecond + 3600;
        }
        m_workOrders.push_back(std::move(wo));
    }
}

} // namespace torvel
