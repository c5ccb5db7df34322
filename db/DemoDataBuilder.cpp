#include "DemoDataBuilder.h"

#include "BatchInserter.h"
#include "DemoCatalog.h"
#include "DemoPictures.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace torvel {

namespace {
namespace C = DemoCatalog;

constexpr quint32 Seed = 20250303;
constexpr qint64 RowsPerTransaction = 20000;
const QDate FirstDay(2025, 3, 3);  // a Monday

enum Family { FinishedGood, Subassembly, MadeComponent, BoughtComponent, RawMaterial, Hardware, FamilyCount };

const C::PartFamily& family(int f)
{
    switch (f) {
    case FinishedGood: return C::finishedGoods();
    case Subassembly: return C::subassemblies();
    case MadeComponent: return C::madeComponents();
    case BoughtComponent: return C::boughtComponents();
    case RawMaterial: return C::rawMaterials();
    default: return C::hardware();
    }
}

int familySize(int f) { return int(family(f).names.size()); }

QVariant text(const QString& value) { return value.isEmpty() ? QVariant() : QVariant(value); }

QVariant stamp(const QDateTime& value)
{
    return value.isValid() ? QVariant(value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant();
}

double round2(double value) { return std::round(value * 100.0) / 100.0; }

// Deterministic choices: one generator per purpose, always seeded alike.
class Dice {
public:
    explicit Dice(quint32 salt) : m_rng(Seed + salt) {}
    int below(int n) { return n <= 1 ? 0 : int(m_rng.bounded(quint32(n))); }
    int between(int low, int high) { return low + below(high - low + 1); }
    double real(double low, double high) { return low + (high - low) * m_rng.generateDouble(); }
    bool chance(int percent) { return below(100) < percent; }

private:
    QRandomGenerator m_rng;
};

const C::StandardOperation& operation(const QString& code)
{
    for (const auto& op : C::standardOperations()) {
        if (op.code == code) {
            return op;
        }
    }
    Q_UNREACHABLE();
}

int routingIndex(const QString& code)
{
    const auto& plans = C::routingPlans();
    for (size_t i = 0; i < plans.size(); ++i) {
        if (plans[i].code == code) {
            return int(i);
        }
    }
    return 0;
}

QString resourceGroupOf(const QString& workCenter)
{
    for (const auto& wc : C::workCenters()) {
        if (wc.code == workCenter) {
            return wc.resourceGroup;
        }
    }
    return {};
}

QStringList activeMachinesOf(const QString& workCenter)
{
    QStringList codes;
    for (const auto& machine : C::machines()) {
        if (machine.workCenter == workCenter && machine.active) {
            codes << machine.code;
        }
    }
    return codes;
}

// The raw materials a made component is cut from, by the start of its name.
QStringList stockMaterialsFor(const QString& componentName)
{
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
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red192\\green0\\blue0;}"
                          "\\f0\\fs20 %1\\par \\b\\cf1 %2\\cf0\\b0\\par }")
        .arg(first, second);
}
} // namespace

DemoDataBuilder::DemoDataBuilder(Connection& connection, int scale, Progress progress)
    : m_connection(connection), m_scale(std::max(1, scale)), m_progress(std::move(progress))
{
}

DemoDataBuilder::~DemoDataBuilder() = default;

BatchInserter& DemoDataBuilder::inserter(const QString& table, const QStringList& columns)
{
    auto& slot = m_inserters[table];
    if (!slot) {
        slot = std::make_unique<BatchInserter>(m_connection, table, columns);
    }
    return *slot;
}

void DemoDataBuilder::flushAll()
{
    for (auto& [name, batch] : m_inserters) {
        batch->flush();
    }
}

void DemoDataBuilder::commitIfDue(bool force)
{
    qint64 written = 0;
    for (const auto& [name, batch] : m_inserters) {
        written += batch->rowsWritten();
    }
    if (!force && written - m_rowsAtCommit < RowsPerTransaction) {
        return;
    }
    flushAll();
    m_transaction->commit();
    m_transaction.reset();
    m_rowsAtCommit = written;
    if (!force) {
        m_transaction.emplace(m_connection);
    }
}

// A demo load that fails is thrown away whole, so it need not wait for every
// commit to reach the disk; the connection's own setting comes back after.
class DemoDataBuilder::RelaxedDurability {
public:
    explicit RelaxedDurability(Connection& connection) : m_connection(connection)
    {
        const bool postgres = connection.dialect().driver() == QLatin1String("QPSQL");
        QSqlQuery query(connection.database());
        const QString read = postgres ? QStringLiteral("SHOW synchronous_commit") : QStringLiteral("PRAGMA dbo.synchronous");
        if (query.exec(read) && query.next()) {
            const QString value = query.value(0).toString();
            m_restore = postgres ? QStringLiteral("SET synchronous_commit TO '%1'").arg(value)
                                 : QStringLiteral("PRAGMA dbo.synchronous = %1").arg(value.toInt());
            query.exec(postgres ? QStringLiteral("SET synchronous_commit TO off") : QStringLiteral("PRAGMA dbo.synchronous = OFF"));
        }
    }
    ~RelaxedDurability()
    {
        if (!m_restore.isEmpty()) {
            QSqlQuery(m_connection.database()).exec(m_restore);
        }
    }

private:
    Connection& m_connection;
    QString m_restore;
};

void DemoDataBuilder::load()
{
    const RelaxedDurability relaxed(m_connection);
    planBlockShape();
    planWorkOrders();
    const int total = m_scale * (WorkOrdersPerBlock + FeedbackPerBlock);
    if (m_progress) {
        m_progress(0, total);
    }
    m_transaction.emplace(m_connection);
    writeReferenceData();
    for (int block = 0; block < m_scale; ++block) {
        writePartsBlock(block);
        commitIfDue();
    }
    writeCustomBoms();
    for (int block = 0; block < m_scale; ++block) {
        writeTransactionsBlock(block);
        commitIfDue();
        if (m_progress) {
            m_progress((block + 1) * (WorkOrdersPerBlock + FeedbackPerBlock), total);
        }
    }
    writeCounter();
    commitIfDue(true);
}

// ---- shape of a block -------------------------------------------------------

void DemoDataBuilder::planBlockShape()
{
    Dice dice(1);
    m_edges.clear();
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
        const std::vector<int> stock = rawIndexesStartingWith(stockMaterialsFor(name.name));
        const int material = stock[size_t(dice.below(int(stock.size())))];
        const QString unit = C::rawMaterials().names[size_t(material)].unit;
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

void DemoDataBuilder::planWorkOrders()
{
    Dice dice(2);
    m_workOrders.clear();
    static const QStringList priorities{QStringLiteral("Low"), QStringLiteral("Normal"), QStringLiteral("Normal"),
                                        QStringLiteral("High")};
    for (int i = 0; i < WorkOrdersPerBlock; ++i) {
        WorkOrderPlan wo;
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
        wo.scheduledDay = i + dice.below(6);
        wo.priority = priorities[dice.below(int(priorities.size()))];
        if (wo.scheduledDay < 21) {
            wo.status = i % 17 == 5 ? QStringLiteral("Cancelled") : QStringLiteral("Completed");
        } else if (wo.scheduledDay < 35) {
            wo.status = QStringLiteral("Active");
        } else {
            wo.status = QStringLiteral("Pending");
        }
        if (kind == 0 && wo.typeId != 2) {
            wo.salesOrder = 4100 + i;
        }
        if (i % 4 == 0) {
            wo.instructions = rtfInstructions(QStringLiteral("Material from the released stock only."),
                                              i % 8 == 0 ? QStringLiteral("Customer inspection before shipping.")
                                                         : QStringLiteral("Keep the lot together until final inspection."));
        }
        // Routing lines follow the plan, one after the other from 07:00 of the scheduled day.
        const C::RoutingPlan& plan = C::routingPlans()[size_t(wo.routingPlan)];
        qint64 second = qint64(wo.scheduledDay) * 86400 + 7 * 3600;
        for (qsizetype n = 0; n < plan.operations.size(); ++n) {
            const C::StandardOperation& op = operation(plan.operations.at(n));
            const QStringList machines = activeMachinesOf(op.workCenter);
            RoutingLine line;
            line.order = int(n + 1) * 10;
            line.operation = op.code;
            line.workCenter = op.workCenter;
            line.machine = machines.isEmpty() ? QString() : machines.at(dice.below(int(machines.size())));
            line.startSecond = second;
            const double hours = std::min(16.0, op.setupHours + wo.quantity * op.hoursPerUnit);
            line.endSecond = second + qint64(hours * 3600);
            line.yield = op.typeId == 5 ? 100.0 : round2(dice.real(96, 100));
            if (dice.chance(15)) {
                line.note = QStringLiteral("See drawing note %1").arg(dice.between(1, 9));
            }
            wo.routing.push_back(line);
            second = line.endSecond + 3600;
        }
        m_workOrders.push_back(std::move(wo));
    }
}

QString DemoDataBuilder::stockCode(const PartRef& part, int block) const
{
    return QStringLiteral("%1-%2").arg(family(part.family).prefix).arg(block * 100 + part.index + 1, 5, 10, QLatin1Char('0'));
}

QString DemoDataBuilder::partName(const PartRef& part, int block) const
{
    const QString name = family(part.family).names[size_t(part.index)].name;
    return block == 0 ? name : QStringLiteral("%1 (series %2)").arg(name).arg(block + 1);
}

QString DemoDataBuilder::unitOf(const PartRef& part) const { return family(part.family).names[size_t(part.index)].unit; }

QDateTime DemoDataBuilder::blockBase(int block) const
{
    return QDateTime(FirstDay.addDays((qint64(block) * 7) % 1820), QTime(0, 0));
}

// ---- reference data ---------------------------------------------------------

void DemoDataBuilder::writeReferenceData()
{
    auto& units = inserter(QStringLiteral("InventoryUnitOfMeasurement"), {QStringLiteral("UnitCode"), QStringLiteral("UnitName")});
    for (const auto& unit : C::units()) {
        units.add({unit.code, unit.name});
    }
    // Type rows get their ID from the server, in this order.
    const std::vector<std::pair<QString, QStringList>> typeTables{
        {QStringLiteral("ProductionWorkOrderType|WorkOrderType"), C::workOrderTypes()},
        {QStringLiteral("ProductionLaborFeedbackType|FeedbackType"), C::feedbackTypes()},
        {QStringLiteral("ProductionOperationType|OperationType"), C::operationTypes()},
        {QStringLiteral("ProductionRoutingType|RoutingType"), C::routingTypes()},
        {QStringLiteral("ProductionBOMType|BOMType"), C::bomTypes()},
    };
    for (const auto& [tableAndColumn, names] : typeTables) {
        const QStringList parts = tableAndColumn.split(QLatin1Char('|'));
        auto& types = inserter(parts[0], {parts[1]});
        for (const QString& name : names) {
            types.add({name});
        }
        types.flush();  // row by row, so the identities follow the list order
    }
    auto& groups = inserter(QStringLiteral("ProductionCapacityResourceGroup"),
                            {QStringLiteral("ResourceGroupCode"), QStringLiteral("ResourceGroupDescription")});
    for (const auto& group : C::resourceGroups()) {
        groups.add({group.code, group.name});
    }
    auto& centers = inserter(QStringLiteral("ProductionWorkCenter"),
                             {QStringLiteral("WorkCenterCode"), QStringLiteral("WorkCenterName"), QStringLiteral("Explanations")});
    for (const auto& wc : C::workCenters()) {
        centers.add({wc.code, wc.name, wc.explanations});
    }
    auto& operations = inserter(QStringLiteral("ProductionStandardOperation"),
                                {QStringLiteral("StandardOperationCode"), QStringLiteral("StandardOperationName"),
                                 QStringLiteral("TypeID"), QStringLiteral("Notes")});
    auto& instructions = inserter(QStringLiteral("ProductionStandardOperationInstruction"),
                                  {QStringLiteral("StandardOperationCode"), QStringLiteral("[Order]"),
                                   QStringLiteral("Instruction")});
    for (const auto& op : C::standardOperations()) {
        operations.add({op.code, op.name, op.typeId,
                        QStringLiteral("Default work center %1; setup %2 h, %3 h per unit.")
                            .arg(op.workCenter).arg(op.setupHours).arg(op.hoursPerUnit)});
        for (qsizetype n = 0; n < op.instructions.size(); ++n) {
            instructions.add({op.code, int(n + 1) * 10, op.instructions.at(n)});
        }
    }
    auto& plans = inserter(QStringLiteral("ProductionRoutingPlan"),
                           {QStringLiteral("RoutingCode"), QStringLiteral("RoutingDescription"),
                            QStringLiteral("RoutingTypeID"), QStringLiteral("Instructions")});
    auto& planOps = inserter(QStringLiteral("ProductionRoutingPlanOperation"),
                             {QStringLiteral("RoutingCode"), QStringLiteral("[Order]"), QStringLiteral("OperationCode"),
                              QStringLiteral("WorkCenterCode"), QStringLiteral("MachineGroup"),
                              QStringLiteral("Setuptime"), QStringLiteral("Yield")});
    for (const auto& plan : C::routingPlans()) {
        plans.add({plan.code, plan.description, plan.typeId, plan.instructions});
        for (qsizetype n = 0; n < plan.operations.size(); ++n) {
            const C::StandardOperation& op = operation(plan.operations.at(n));
            planOps.add({plan.code, int(n + 1) * 10, op.code, op.workCenter, op.typeId, op.setupHours,
                         op.typeId == 5 ? 100.0 : 98.0});
        }
    }
    auto& defects = inserter(QStringLiteral("InspectionDefect"), {QStringLiteral("FailureCode"), QStringLiteral("FailureDescription")});
    for (const auto& defect : C::defects()) {
        defects.add({defect.code, defect.name});
    }
    auto& breakdowns = inserter(QStringLiteral("ProductionBreakdown"), {QStringLiteral("BreakdownCode"), QStringLiteral("BreakdownName")});
    for (const auto& breakdown : C::breakdowns()) {
        breakdowns.add({breakdown.code, breakdown.name});
    }
    QStringList labelColumns;
    QVariantList labels;
    for (int n = 1; n <= 12; ++n) {
        labelColumns << QStringLiteral("Field%1").arg(n);
        labels << C::flexibleFieldTitles().at(n - 1);
    }
    inserter(QStringLiteral("ProductionLaborFeedbackFlexibleFieldLabel"), labelColumns).add(labels);
    auto& departments = inserter(QStringLiteral("Department"),
                                 {QStringLiteral("DepartmentNo"), QStringLiteral("DepartmentName"), QStringLiteral("Explanations")});
    for (const auto& department : C::departments()) {
        departments.add({department.code, department.name, QVariant()});
    }
    writeMachines();
    writeEmployees();
    writeUsers();
    flushAll();
}

void DemoDataBuilder::writeMachines()
{
    auto& types = inserter(QStringLiteral("EquipmentType"), {QStringLiteral("TypeCode"), QStringLiteral("TypeName")});
    for (const auto& type : C::equipmentTypes()) {
        types.add({type.code, type.name});
    }
    auto& locations = inserter(QStringLiteral("MaintenanceLocation"), {QStringLiteral("LocationCode"), QStringLiteral("LocationName")});
    for (const auto& location : C::locations()) {
        locations.add({location.code, location.name});
    }
    auto& equipment = inserter(QStringLiteral("Equipment"),
        {QStringLiteral("EquipmentCode"), QStringLiteral("Description"), QStringLiteral("EquipmentTypeCode"),
         QStringLiteral("GroupCode"), QStringLiteral("Status"), QStringLiteral("ManufaturerCode"),
         QStringLiteral("DepartmentCode"), QStringLiteral("LocationCode"), QStringLiteral("WarrantyStartDate"),
         QStringLiteral("WarrantyEndDate"), QStringLiteral("WarrantyCost"), QStringLiteral("WarrantyCoverage"),
         QStringLiteral("Model"), QStringLiteral("ModelYear"), QStringLiteral("SerialNo"), QStringLiteral("PurchaseDate"),
         QStringLiteral("PurchaseAmount"), QStringLiteral("Vendor"), QStringLiteral("ModelNotes"),
         QStringLiteral("GeneralNotes"), QStringLiteral("ResourceGroupCode"), QStringLiteral("WorkCenterCode")});
    auto& pictures = inserter(QStringLiteral("EquipmentPicture"), {QStringLiteral("EquipmentCode"), QStringLiteral("Picture")});
    auto& plans = inserter(QStringLiteral("EquipmentMaintenancePlan"),
                           {QStringLiteral("EquipmentCode"), QStringLiteral("PlanCode"), QStringLiteral("Description"),
                            QStringLiteral("IntervalDays"), QStringLiteral("NextDueDate")});
    auto& calibrations = inserter(QStringLiteral("EquipmentCalibration"),
                                  {QStringLiteral("EquipmentCode"), QStringLiteral("CalibrationDate"),
                                   QStringLiteral("Result"), QStringLiteral("NextDueDate")});
    auto& flexible = inserter(QStringLiteral("EquipmentFlexible"),
                              {QStringLiteral("EquipmentCode"), QStringLiteral("Field1"), QStringLiteral("Field2"),
                               QStringLiteral("Field3"), QStringLiteral("Field4")});
    Dice dice(3);
    int n = 0;
    for (const auto& machine : C::machines()) {
        const QDate purchased(machine.year, 1 + dice.below(12), 1 + dice.below(28));
        const QDateTime bought(purchased, QTime(0, 0));
        const double price = round2(dice.real(15000, 450000));
        equipment.add({machine.code, machine.description, machine.typeCode, machine.typeCode.left(10),
                       machine.active ? QStringLiteral("Active") : QStringLiteral("Inactive"),
                       machine.vendor.left(3).toUpper(), QStringLiteral("PRD"), machine.location, stamp(bought),
                       stamp(bought.addYears(2)), round2(price * 0.04),
                       QStringLiteral("Parts and labour, excluding wear parts."), machine.model, machine.year,
                       QStringLiteral("%1-%2").arg(machine.model).arg(10000 + dice.below(89999)), stamp(bought), price,
                       machine.vendor, QStringLiteral("Operating manual in the machine folder."),
                       machine.active ? QVariant() : QVariant(QStringLiteral("Out of service, waiting for spare parts.")),
                       resourceGroupOf(machine.workCenter), machine.workCenter});
        pictures.add({machine.code, DemoPictures::machinePicture(machine.code, machine.kind)});
        if (n % 4 == 0) {
            plans.add({machine.code, QStringLiteral("PM-Q"), QStringLiteral("Quarterly inspection and lubrication"), 91,
                       stamp(QDateTime(FirstDay.addDays(30 + n), QTime(6, 0)))});
            plans.add({machine.code, QStringLiteral("PM-Y"), QStringLiteral("Yearly overhaul"), 365,
                       stamp(QDateTime(FirstDay.addDays(200 + n), QTime(6, 0)))});
        }
        if (machine.typeCode == QLatin1String("CMM") || machine.typeCode == QLatin1String("BENCH")) {
            for (int year = 0; year < 2; ++year) {
                const QDateTime done(FirstDay.addYears(year - 2), QTime(9, 0));
                calibrations.add({machine.code, stamp(done), QStringLiteral("Within tolerance"), stamp(done.addYears(1))});
            }
        }
        if (n % 8 == 1) {
            flexible.add({machine.code, QStringLiteral("400 V"), QStringLiteral("%1 kW").arg(dice.between(5, 60)),
                          QStringLiteral("Coolant emulsion 6 %"), QVariant()});
        }
        ++n;
    }
}

void DemoDataBuilder::writeEmployees()
{
    auto& positions = inserter(QStringLiteral("EmployeePositionTree"), {QStringLiteral("ID"), QStringLiteral("PositionName")});
    auto& employees = inserter(QStringLiteral("Employee"),
                               {QStringLiteral("EmployeeNo"), QStringLiteral("FullName"), QStringLiteral("HireStartDate"),
                                QStringLiteral("HireEndDate"), QStringLiteral("CurrentPositionID"),
                                QStringLiteral("DepartmentCode")});
    static const std::map<int, QStringList> workCentersByPosition{
        {4, {QStringLiteral("WC-SAW"), QStringLiteral("WC-TURN"), QStringLiteral("WC-MILL")}},
        {5, {QStringLiteral("WC-WELD"), QStringLiteral("WC-SHEET")}},
        {6, {QStringLiteral("WC-ASSY")}},
        {7, {QStringLiteral("WC-PAINT")}},
        {8, {QStringLiteral("WC-QC")}},
    };
    Dice dice(4);
    m_operatorsByWorkCenter.clear();
    int n = 0;
    for (const auto& position : C::positions()) {
        positions.add({position.id, position.name});
        for (int h = 0; h < position.headcount; ++h, ++n) {
            const QString number = QStringLiteral("E%1").arg(1001 + n);
            const QString name = C::firstNames().at(n % C::firstNames().size()) + QLatin1Char(' ')
                               + C::lastNames().at((n * 7) % C::lastNames().size());
            const QDateTime hired(QDate(2005 + dice.below(19), 1 + dice.below(12), 1), QTime(0, 0));
            const QDateTime left = n % 19 == 18 ? QDateTime(FirstDay.addDays(-40), QTime(0, 0)) : QDateTime();
            employees.add({number, name, stamp(hired), stamp(left), position.id, position.department});
            const auto centers = workCentersByPosition.find(position.id);
            if (centers != workCentersByPosition.end() && !left.isValid()) {
                for (const QString& wc : centers->second) {
                    m_operatorsByWorkCenter[wc] << number;
                }
            }
        }
    }
}

void DemoDataBuilder::writeUsers()
{
    auto& roles = inserter(QStringLiteral("Role"), {QStringLiteral("RoleDescription")});
    for (const char* role : {"Administrator", "Production Planner", "Shop Floor", "Quality", "Guest"}) {
        roles.add({QString::fromLatin1(role)});
    }
    roles.flush();
    struct DemoUser {
        const char* name;
        const char* password;
        int roleId;
        const char* level;
    };
    // One user per access level; Admin may do everything.
    static const DemoUser users[] = {
        {"Admin", "", 1, "Insert/Delete"}, {"Engineer", "engineer", 2, "Update"}, {"Foreman", "foreman", 3, "Insert"},
        {"Auditor", "audit", 4, "Read only"}, {"Visitor", "visit", 5, "None"},
    };
    static const char* areas[] = {"Operations Plan", "Work Orders", "Workshop Control", "Work Centers"};
    auto& userRows = inserter(QStringLiteral("User"), {QStringLiteral("UserName"), QStringLiteral("Password"), QStringLiteral("RoleID")});
    auto& rights = inserter(QStringLiteral("ProductionAuthority"),
                            {QStringLiteral("UserName"), QStringLiteral("ScreenName"), QStringLiteral("Authority"),
                             QStringLiteral("Visible")});
    for (const DemoUser& user : users) {
        userRows.add({QString::fromLatin1(user.name), QString::fromLatin1(user.password), user.roleId});
        for (const char* area : areas) {
            rights.add({QString::fromLatin1(user.name), QString::fromLatin1(area), QString::fromLatin1(user.level),
                        QByteArray(1, '\x01')});
        }
    }
}

// ---- parts --------------------------------------------------------------------

void DemoDataBuilder::writePartsBlock(int block)
{
    auto& parts = inserter(QStringLiteral("Inventory"),
        {QStringLiteral("StockCode"), QStringLiteral("InventoryName"), QStringLiteral("UnitCode"),
         QStringLiteral("InventoryTypeID"), QStringLiteral("PartCode"), QStringLiteral("DepartmentCode"),
         QStringLiteral("EconomicOrderQuantity"), QStringLiteral("Status"), QStringLiteral("ABC"),
         QStringLiteral("Notes"), QStringLiteral("Active"), QStringLiteral("BOMTypeID"), QStringLiteral("BOMNotes"),
         QStringLiteral("LeadTime")});
    auto& components = inserter(QStringLiteral("InventoryComponent"),
                                {QStringLiteral("StockCode"), QStringLiteral("ComponentStockCode"),
                                 QStringLiteral("Quantity"), QStringLiteral("UnitCode")});
    auto& partOps = inserter(QStringLiteral("InventoryOperation"),
        {QStringLiteral("StockCode"), QStringLiteral("[Order]"), QStringLiteral("PreviousOperationNeeded"),
         QStringLiteral("ArriveTime"), QStringLiteral("OperationCode"), QStringLiteral("WorkCenterCode"),
         QStringLiteral("SetupTime"), QStringLiteral("StandardTime"), QStringLiteral("Overlap"), QStringLiteral("Note"),
         QStringLiteral("ResourceGroupCode")});
    for (int f = 0; f < FamilyCount; ++f) {
        const C::PartFamily& fam = family(f);
        for (int k = 0; k < familySize(f); ++k) {
            const PartRef part{f, k};
            const QString code = stockCode(part, block);
            const bool made = f <= MadeComponent;
            const bool obsolete = k == familySize(f) - 1 && (f == BoughtComponent || f == RawMaterial);
            const double eoq = made ? 0.0 : (f == Hardware ? 500.0 : 50.0 + 10.0 * (k % 5));
            parts.add({code, partName(part, block), unitOf(part), fam.typeId,
                       f == RawMaterial || f == Hardware ? QVariant() : QVariant(QStringLiteral("TPC-%1").arg(code.mid(3))),
                       made ? QStringLiteral("PRD") : QStringLiteral("LOG"), made ? QVariant() : QVariant(eoq),
                       obsolete ? QStringLiteral("Obsolete") : QStringLiteral("Released"), fam.abc,
                       obsolete ? QVariant(QStringLiteral("Replaced; use up the remaining stock.")) : QVariant(),
                       !obsolete, fam.bomTypeId,
                       f == FinishedGood ? QVariant(QStringLiteral("Released by engineering, revision B.")) : QVariant(),
                       fam.leadTime + (k % 4)});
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
                    partOps.add({code, int(n + 1) * 10, n == 0 ? QVariant() : QVariant(int(n) * 10), 0.0, op.code,
                                 op.workCenter, op.setupHours, op.hoursPerUnit, op.typeId == 4 ? 50.0 : 0.0, QVariant(),
                                 resourceGroupOf(op.workCenter)});
                }
            }
        }
    }
    for (const Edge& edge : m_edges) {
        components.add({stockCode(edge.parent, block), stockCode(edge.child, block), edge.quantity, unitOf(edge.child)});
    }
}

// Three custom BOMs: the exploded standard BOM of the first three products.
void DemoDataBuilder::writeCustomBoms()
{
    auto& boms = inserter(QStringLiteral("ProductionBOM"),
                          {QStringLiteral("BOMCode"), QStringLiteral("BOMDescription"), QStringLiteral("StockCode")});
    auto& nodes = inserter(QStringLiteral("ProductionBOMDetail"),
        {QStringLiteral("BOMCode"), QStringLiteral("ID"), QStringLiteral("PARENT"), QStringLiteral("StockCode"),
         QStringLiteral("InventoryName"), QStringLiteral("ParentStockCode"), QStringLiteral("NAME"),
         QStringLiteral("[Order]"), QStringLiteral("Level"), QStringLiteral("Quantity"), QStringLiteral("UnitCode"),
         QStringLiteral("UnitName"), QStringLiteral("QuantityExploded"), QStringLiteral("LeadTime"),
         QStringLiteral("LeadTimeCumulative"), QStringLiteral("CDATE"), QStringLiteral("CBY"), QStringLiteral("WIDTH"),
         QStringLiteral("HEIGHT"), QStringLiteral("TYPE"), QStringLiteral("COLOR"), QStringLiteral("IMAGE"),
         QStringLiteral("IMAGEALIGN"), QStringLiteral("ALIGN")});
    const auto unitName = [](const QString& code) {
        for (const auto& unit : C::units()) {
            if (unit.code == code) {
                return unit.name;
            }
        }
        return QString();
    };
    const auto leadTime = [](const PartRef& part) { return family(part.family).leadTime + (part.index % 4); };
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
        std::vector<Node> queue{{root, 1, 0, 0, 1.0, 1.0, leadTime(root)}};
        int nextId = 2;
        for (size_t at = 0; at < queue.size(); ++at) {
            const Node node = queue[at];
            const QString parentCode = node.parent == 0 ? QString() : stockCode(queue[size_t(node.parent - 1)].part, 0);
            nodes.add({bomCode, node.id, node.parent == 0 ? QVariant() : QVariant(node.parent), stockCode(node.part, 0),
                       partName(node.part, 0), text(parentCode),
                       stockCode(node.part, 0) + QLatin1Char(' ') + partName(node.part, 0), node.id - 1, node.level,
                       node.quantity, unitOf(node.part), unitName(unitOf(node.part)),
                       node.parent == 0 ? QVariant() : QVariant(node.exploded), leadTime(node.part), node.leadCumulative,
                       QVariant(), QVariant(), 90, 70, QStringLiteral("Rectangle"), 16777215, -1,
                       QStringLiteral("Left-Top"), QStringLiteral("Center")});
            for (const Edge& edge : m_edges) {
                if (edge.parent == node.part) {
                    queue.push_back({edge.child, nextId++, node.id, node.level + 1, edge.quantity,
                                     node.exploded * edge.quantity, node.leadCumulative + leadTime(edge.child)});
                }
            }
        }
    }
}

// ---- work orders and labor feedback -------------------------------------------

void DemoDataBuilder::writeTransactionsBlock(int block)
{
    auto& orders = inserter(QStringLiteral("ProductionWorkOrder"),
        {QStringLiteral("RecordID"), QStringLiteral("WorkOrderNo"), QStringLiteral("SalesOrderID"),
         QStringLiteral("LotNo"), QStringLiteral("WorkOrderTypeID"), QStringLiteral("StockCode"),
         QStringLiteral("Quantity"), QStringLiteral("RoutingCode"), QStringLiteral("BOMCode"),
         QStringLiteral("Priority"), QStringLiteral("Status"), QStringLiteral("ScheduledDate"),
         QStringLiteral("DepartmentNo"), QStringLiteral("StartDate"), QStringLiteral("EndDate"),
         QStringLiteral("Instructions")});
    auto& routing = inserter(QStringLiteral("ProductionWorkOrderRouting"),
        {QStringLiteral("WorkOrderID"), QStringLiteral("OrderNo"), QStringLiteral("OperationCode"),
         QStringLiteral("Quantity"), QStringLiteral("ScheduledStart"), QStringLiteral("ScheduledEnd"),
         QStringLiteral("WorkCenterCode"), QStringLiteral("MachineCode"), QStringLiteral("Note"), QStringLiteral("Yield")});
    auto& picking = inserter(QStringLiteral("ProductionWorkOrderPickingList"),
        {QStringLiteral("WorkOrderID"), QStringLiteral("StockCode"), QStringLiteral("Required"),
         QStringLiteral("Requested"), QStringLiteral("UnitCode"), QStringLiteral("Notes")});
    auto& feedback = inserter(QStringLiteral("ProductionLaborFeedback"),
        {QStringLiteral("RecordID"), QStringLiteral("ReceiptNo"), QStringLiteral("WorkOrderNo"),
         QStringLiteral("StockCode"), QStringLiteral("OperationCode"), QStringLiteral("EmployeeCode"),
         QStringLiteral("WorkCenterCode"), QStringLiteral("MachineCode"), QStringLiteral("FeedbackTypeID"),
         QStringLiteral("Shift"), QStringLiteral("StartTime"), QStringLiteral("EndTime"), QStringLiteral("Quantity"),
         QStringLiteral("Notes"), QStringLiteral("Downtimes"), QStringLiteral("Rate")});
    auto& moves = inserter(QStringLiteral("ProductionLaborFeedbackMove"),
        {QStringLiteral("RecordID"), QStringLiteral("MoveDate"), QStringLiteral("StockCode"), QStringLiteral("Quantity"),
         QStringLiteral("TransactionType"), QStringLiteral("WorkCenterCode"), QStringLiteral("ReceiptNo"),
         QStringLiteral("Explanation")});
    auto& defects = inserter(QStringLiteral("ProductionLaborFeedbackDefect"),
        {QStringLiteral("RecordID"), QStringLiteral("StockCode"), QStringLiteral("DefectCode"), QStringLiteral("Type"),
         QStringLiteral("Quantity")});
    auto& downtimes = inserter(QStringLiteral("ProductionLaborFeedbackDowntime"),
        {QStringLiteral("RecordID"), QStringLiteral("BreakdownCode"), QStringLiteral("DownTime"),
         QStringLiteral("Startup"), QStringLiteral("Explanation")});
    QStringList flexColumns{QStringLiteral("RecordID")};
    for (int n = 1; n <= 12; ++n) {
        flexColumns << QStringLiteral("Field%1").arg(n);
    }
    auto& flexible = inserter(QStringLiteral("ProductionLaborFeedbackFlexible"), flexColumns);

    const QDateTime base = blockBase(block);
    const auto at = [&base](qint64 second) { return base.addSecs(second); };
    const int firstOrder = block * WorkOrdersPerBlock + 1;
    std::vector<int> worked;  // work orders that have feedback: active or completed
    for (int i = 0; i < WorkOrdersPerBlock; ++i) {
        const WorkOrderPlan& wo = m_workOrders[size_t(i)];
        const int recordId = firstOrder + i;
        const bool started = wo.status == QLatin1String("Active") || wo.status == QLatin1String("Completed");
        if (started) {
            worked.push_back(i);
        }
        const QDateTime scheduled = at(qint64(wo.scheduledDay) * 86400);
        const QString bomCode = block == 0 && wo.product.family == FinishedGood && wo.product.index < 3
                                    ? QStringLiteral("CB-%1").arg(wo.product.index + 1, 3, 10, QLatin1Char('0'))
                                    : QString();
        orders.add({recordId, 25000 + recordId,
                    wo.salesOrder ? QVariant(*wo.salesOrder + block * 100) : QVariant(),
                    QStringLiteral("L%1-%2").arg(scheduled.date().year() % 100).arg(recordId, 5, 10, QLatin1Char('0')),
                    wo.typeId, stockCode(wo.product, block), wo.quantity,
                    C::routingPlans()[size_t(wo.routingPlan)].code, text(bomCode), wo.priority, wo.status,
                    stamp(scheduled), QStringLiteral("PRD"), started ? stamp(at(wo.routing.front().startSecond)) : QVariant(),
                    wo.status == QLatin1String("Completed") ? stamp(at(wo.routing.back().endSecond)) : QVariant(),
                    text(wo.instructions)});
        for (const RoutingLine& line : wo.routing) {
            routing.add({recordId, line.order, line.operation, wo.quantity, stamp(at(line.startSecond)),
                         stamp(at(line.endSecond)), line.workCenter, text(line.machine), text(line.note), line.yield});
        }
        for (const Edge& edge : m_edges) {
            if (edge.parent == wo.product) {
                const double required = round2(wo.quantity * edge.quantity);
                picking.add({recordId, stockCode(edge.child, block), required, started ? QVariant(required) : QVariant(),
                             unitOf(edge.child),
                             edge.child.family == Hardware ? QVariant(QStringLiteral("From the kanban rack")) : QVariant()});
            }
        }
    }

    Dice dice(5);  // the same for every block, so every block has the same shape
    static const QStringList shifts{QStringLiteral("Day"), QStringLiteral("Late"), QStringLiteral("Night")};
    static const int shiftStart[] = {6, 14, 22};
    const int firstFeedback = block * FeedbackPerBlock + 1;
    for (int j = 0; j < FeedbackPerBlock; ++j) {
        const int recordId = firstFeedback + j;
        const int woIndex = worked[size_t(j) % worked.size()];
        const WorkOrderPlan& wo = m_workOrders[size_t(woIndex)];
        const RoutingLine& line = wo.routing[(size_t(j) / worked.size()) % wo.routing.size()];
        const int shift = j % 3;
        const qint64 start = (line.startSecond / 86400) * 86400 + qint64(shiftStart[shift]) * 3600
                           + qint64(dice.below(8)) * 900;
        const qint64 end = start + qint64(dice.between(4, 28)) * 900;
        const int typeId = j % 15 == 0 ? 2 : (j % 23 == 0 ? 3 : 1);
        const double quantity = typeId == 2 ? 0.0 : double(std::max(1, int(wo.quantity) / dice.between(1, 4)));
        const QStringList& operators = m_operatorsByWorkCenter[line.workCenter];
        const QString employee = operators.isEmpty() ? QString() : operators.at(dice.below(int(operators.size())));

        // Downtimes first: their durations make up the record's total.
        double downtimeHours = 0;
        const int downtimeRows = j % 10 == 0 ? 2 : (j % 5 == 0 ? 1 : 0);
        for (int d = 0; d < downtimeRows; ++d) {
            const qint64 down = start + (end - start) * (d + 1) / 4;
            const qint64 up = down + qint64(dice.between(1, 6)) * 600;
            downtimeHours += double(up - down) / 3600.0;
            const auto& breakdown = C::breakdowns()[size_t(dice.below(int(C::breakdowns().size())))];
            downtimes.add({recordId, breakdown.code, stamp(at(down)), stamp(at(up)),
                           d == 0 ? QVariant(QStringLiteral("Reported to maintenance")) : QVariant()});
        }
        const double elapsedHours = double(end - start) / 3600.0;
        const double rate = quantity > 0 ? (elapsedHours - downtimeHours) / quantity : 0.0;
        feedback.add({recordId, recordId, 25000 + firstOrder + woIndex, stockCode(wo.product, block), line.operation,
                      text(employee), line.workCenter, text(line.machine), typeId, shifts.at(shift), stamp(at(start)),
                      stamp(at(end)), quantity,
                      dice.chance(10) ? QVariant(QStringLiteral("Tool changed during the run")) : QVariant(),
                      downtimeHours, rate});

        moves.add({recordId, stamp(at(end)), stockCode(wo.product, block), quantity,
                   QStringLiteral("To next operation"), line.workCenter, 0, QVariant()});
        if (j % 3 == 0) {
            PartRef material = wo.product;
            for (const Edge& edge : m_edges) {
                if (edge.parent == wo.product) {
                    material = edge.child;
                    break;
                }
            }
            moves.add({recordId, stamp(at(start)), stockCode(material, block), round2(quantity + 1),
                       QStringLiteral("Material issue"), line.workCenter, recordId,
                       QStringLiteral("Issued from the main store")});
        }
        if (j % 4 == 0) {
            const auto& defect = C::defects()[size_t(dice.below(int(C::defects().size())))];
            static const QStringList kinds{QStringLiteral("Rework"), QStringLiteral("Reject"), QStringLiteral("Scrap")};
            defects.add({recordId, stockCode(wo.product, block), defect.code, kinds.at(dice.below(3)),
                         double(dice.between(1, 3))});
        }
        if (j % 2 == 0) {
            QVariantList values{recordId,
                                QStringLiteral("B%1").arg(recordId, 6, 10, QLatin1Char('0')),
                                QStringLiteral("ML-%1").arg(dice.between(1000, 9999)),
                                QString::number(dice.between(180, 260) / 10.0, 'f', 1),
                                QString::number(dice.between(35, 65)),
                                QStringLiteral("T%1").arg(dice.between(1, 40)),
                                QStringLiteral("O%1").arg(dice.between(1000, 9999)),
                                C::firstNames().at(dice.below(int(C::firstNames().size())))};
            while (values.size() < 13) {
                values << QVariant();
            }
            flexible.add(values);
        }
    }
}

void DemoDataBuilder::writeCounter()
{
    inserter(QStringLiteral("NumberCounter"), {QStringLiteral("ProductionWorkOrderID"), QStringLiteral("ProductionLaborFeedbackID")})
        .add({m_scale * WorkOrdersPerBlock + 1, m_scale * FeedbackPerBlock + 1});
}

} // namespace torvel
