/*
 * Holds the fixed DELETE cascades for six master tables, each built once on first use as a
 * function-local static and returned by reference. Each definition names the master field to read,
 * the placeholder its statements use, and the statements in the order they run.
 */
#include "Cascades.h"

namespace torvel::Cascades {

namespace {
// The placeholder text must match the one inside each statement of its definition, or the bind
// does not reach it.
const QString RecordID = QStringLiteral(":RecordID");
const QString Code = QStringLiteral(":Code");
} // namespace

// The master's RecordID is bound to the WorkOrderID column of both line tables; routing lines are
// deleted before picking lines.
const CascadeDefinition& workOrderLines()
{
    static const CascadeDefinition definition{
        QStringLiteral("RecordID"),
        RecordID,
        {{QStringLiteral("DELETE FROM dbo.ProductionWorkOrderRouting"),
          QStringLiteral("WHERE (WorkOrderID = :RecordID)")},
         {QStringLiteral("DELETE FROM dbo.ProductionWorkOrderPickingList"),
          QStringLiteral("WHERE (WorkOrderID = :RecordID)")}}};
    return definition;
}

// All four detail tables share the master's RecordID column name, so every statement binds the
// same key to RecordID.
const CascadeDefinition& feedbackDetails()
{
    static const CascadeDefinition definition{
        QStringLiteral("RecordID"),
        RecordID,
        {{QStringLiteral("DELETE FROM dbo.ProductionLaborFeedbackMove "), QStringLiteral("WHERE (RecordID = :RecordID)")},
         {QStringLiteral("DELETE FROM dbo.ProductionLaborFeedbackDefect "), QStringLiteral("WHERE (RecordID = :RecordID)")},
         {QStringLiteral("DELETE FROM dbo.ProductionLaborFeedbackDowntime "), QStringLiteral("WHERE (RecordID = :RecordID)")},
         {QStringLiteral("DELETE FROM dbo.ProductionLaborFeedbackFlexible "), QStringLiteral("WHERE (RecordID = :RecordID)")}}};
    return definition;
}

// Keyed on the operation code, bound through :Code, as are the three definitions below.
const CascadeDefinition& standardOperationInstructions()
{
    static const CascadeDefinition definition{
        QStringLiteral("StandardOperationCode"),
        Code,
        {{QStringLiteral("DELETE FROM dbo.ProductionStandardOperationInstruction "),
          QStringLiteral("WHERE (StandardOperationCode = :Code)")}}};
    return definition;
}

// The routing plan's operations are matched on the plan's RoutingCode.
const CascadeDefinition& routingPlanOperations()
{
    static const CascadeDefinition definition{
        QStringLiteral("RoutingCode"),
        Code,
        {{QStringLiteral("DELETE FROM dbo.ProductionRoutingPlanOperation "), QStringLiteral("WHERE RoutingCode = :Code")}}};
    return definition;
}

// The BOM's lines are matched on the master's BOMCode.
const CascadeDefinition& bomDetails()
{
    static const CascadeDefinition definition{
        QStringLiteral("BOMCode"),
        Code,
        {{QStringLiteral("DELETE FROM dbo.ProductionBOMDetail "), QStringLiteral("WHERE (BOMCode = :Code)")}}};
    return definition;
}

// All three statements use the master's EquipmentCode.
const CascadeDefinition& machineDependents()
{
    static const CascadeDefinition definition{
        QStringLiteral("EquipmentCode"),
        Code,
        {{QStringLiteral("DELETE FROM dbo.EquipmentMaintenancePlan "), QStringLiteral("WHERE (EquipmentCode = :Code)")},
         {QStringLiteral("DELETE FROM dbo.EquipmentCalibration "), QStringLiteral("WHERE (EquipmentCode = :Code)")},
         {QStringLiteral("DELETE FROM dbo.EquipmentFlexible "), QStringLiteral("WHERE (EquipmentCode = :Code)")}}};
    return definition;
}

} // namespace torvel::Cascades
