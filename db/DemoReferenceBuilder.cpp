/*
 * Fills the reference tables from the fixed C:: lists, one inserter per table obtained from the
 * shared DemoBuilderTables. The five type tables are flushed one at a time so their
 * server-assigned IDs follow list order, and the standard operations and routing plans then store
 * those IDs through their typeId values. Each standard operation writes its header row together
 * with its instruction rows. Each routing plan writes its header row together with one operation
 * row per step, copied from the standard operation it names.
 */
#include "DemoReferenceBuilder.h"

#include "BatchInserter.h"
#include "DemoBuilderTables.h"

namespace torvel {

using namespace demo;

DemoReferenceBuilder::DemoReferenceBuilder(DemoBuilderTables& tables) : m_tables(tables) {}

void DemoReferenceBuilder::write()
{
    auto& units = m_tables.inserter(QStringLiteral("InventoryUnitOfMeasurement"), {QStringLiteral("UnitCode"), QStringLiteral("UnitName")});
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
    // Each key packs the table and its single column as "Table|Column". For example,
    // "ProductionBOMType|BOMType" gives parts[0] as the table and parts[1] as the column.
    for (const auto& [tableAndColumn, names] : typeTables) {
        const QStringList parts = tableAndColumn.split(QLatin1Char('|'));
        auto& types = m_tables.inserter(parts[0], {parts[1]});
        for (const QString& name : names) {
            types.add({name});
        }
        // Flushing each type table before the next is queued keeps one list's identities from
        // interleaving with another's, so the first name in a list gets the lowest ID of that
        // table.
        types.flush();  // row by row, so the identities follow the list order
    }
    auto& groups = m_tables.inserter(QStringLiteral("ProductionCapacityResourceGroup"),
                                     {QStringLiteral("ResourceGroupCode"), QStringLiteral("ResourceGroupDescription")});
    for (const auto& group : C::resourceGroups()) {
        groups.add({group.code, group.name});
    }
    auto& centers = m_tables.inserter(QStringLiteral("ProductionWorkCenter"),
                                      {QStringLiteral("WorkCenterCode"), QStringLiteral("WorkCenterName"), QStringLiteral("Explanations")});
    for (const auto& wc : C::workCenters()) {
        centers.add({wc.code, wc.name, wc.explanations});
    }
    auto& operations = m_tables.inserter(QStringLiteral("ProductionStandardOperation"),
                                         {QStringLiteral("StandardOperationCode"), QStringLiteral("StandardOperationName"),
                                          QStringLiteral("TypeID"), QStringLiteral("Notes")});
    auto& instructions = m_tables.inserter(QStringLiteral("ProductionStandardOperationInstruction"),
                                           {QStringLiteral("StandardOperationCode"), QStringLiteral("[Order]"),
                                            QStringLiteral("Instruction")});
    for (const auto& op : C::standardOperations()) {
        // The Notes text folds the operation's default work center and times into one sentence,
        // for example "Default work center WC-SAW; setup 0.5 h, 0.1 h per unit." when those are
        // the values.
        operations.add({op.code, op.name, op.typeId,
                        QStringLiteral("Default work center %1; setup %2 h, %3 h per unit.")
                            .arg(op.workCenter).arg(op.setupHours).arg(op.hoursPerUnit)});
        for (qsizetype n = 0; n < op.instructions.size(); ++n) {
            // Instruction lines are numbered 10, 20, 30 in list order, so the first instruction of
            // an operation gets [Order] 10.
            instructions.add({op.code, int(n + 1) * 10, op.instructions.at(n)});
        }
    }
    auto& plans = m_tables.inserter(QStringLiteral("ProductionRoutingPlan"),
                                    {QStringLiteral("RoutingCode"), QStringLiteral("RoutingDescription"),
                                     QStringLiteral("RoutingTypeID"), QStringLiteral("Instructions")});
    auto& planOps = m_tables.inserter(QStringLiteral("ProductionRoutingPlanOperation"),
                                      {QStringLiteral("RoutingCode"), QStringLiteral("[Order]"), QStringLiteral("OperationCode"),
                                       QStringLiteral("WorkCenterCode"), QStringLiteral("MachineGroup"),
                                       QStringLiteral("Setuptime"), QStringLiteral("Yield")});
    for (const auto& plan : C::routingPlans()) {
        plans.add({plan.code, plan.description, plan.typeId, plan.instructions});
        for (qsizetype n = 0; n < plan.operations.size(); ++n) {
            // Each routing step names a standard operation, and the routing line copies that
            // operation's code, work center, typeId and setup hours instead of storing values of
            // its own.
            const C::StandardOperation& op = operation(plan.operations.at(n));
            planOps.add({plan.code, int(n + 1) * 10, op.code, op.workCenter, op.typeId, op.setupHours,
                         op.typeId == 5 ? 100.0 : 98.0});
        }
    }
    auto& defects = m_tables.inserter(QStringLiteral("InspectionDefect"), {QStringLiteral("FailureCode"), QStringLiteral("FailureDescription")});
    for (const auto& defect : C::defects()) {
        defects.add({defect.code, defect.name});
    }
    auto& breakdowns = m_tables.inserter(QStringLiteral("ProductionBreakdown"), {QStringLiteral("BreakdownCode"), QStringLiteral("BreakdownName")});
    for (const auto& breakdown : C::breakdowns()) {
        breakdowns.add({breakdown.code, breakdown.name});
    }
    QStringList labelColumns;
    QVariantList labels;
    // The label table has exactly one row with columns Field1 to Field12, filled from the first
    // twelve flexible field titles, so the title list must hold at least twelve entries.
    for (int n = 1; n <= 12; ++n) {
        labelColumns << QStringLiteral("Field%1").arg(n);
        labels << C::flexibleFieldTitles().at(n - 1);
    }
    m_tables.inserter(QStringLiteral("ProductionLaborFeedbackFlexibleFieldLabel"), labelColumns).add(labels);
    auto& departments = m_tables.inserter(QStringLiteral("Department"),
                                          {QStringLiteral("DepartmentNo"), QStringLiteral("DepartmentName"), QStringLiteral("Explanations")});
    for (const auto& department : C::departments()) {
        // Departments are written with an empty QVariant, so their Explanations column stays null.
        departments.add({department.code, department.name, QVariant()});
    }
}

} // namespace torvel
