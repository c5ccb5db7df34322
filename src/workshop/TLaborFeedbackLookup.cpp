/*
 * Defines the labor feedback lookup as a record-list lookup. definition() takes the shared
 * record-list defaults and sets the form name, caption, the SQL statement as a list of lines, the
 * shown columns and the dialog size. The constructor passes that definition to the
 * RecordListLookup base, and choose() opens the dialog through chooseRecord. The statement keeps
 * every labor feedback row and joins product, unit, operation, employee, machine and work center
 * by their codes, so a row whose code has no match still appears, with that name blank.
 */
#include "TLaborFeedbackLookup.h"

namespace torvel {

TLaborFeedbackLookup::TLaborFeedbackLookup(Connection& connection, QWidget* owner)
    : RecordListLookup(definition(), connection, owner)
{
}

LookupDefinition TLaborFeedbackLookup::definition()
{
    // Starting from recordListDefinition keeps any defaults the base sets; only the fields
    // assigned below replace them.
    LookupDefinition d = recordListDefinition();
    d.formName = QStringLiteral("LaborFeedbackLookup");
    d.caption = QStringLiteral("Labor Feedback Lookup");
    // The RIGHT OUTER JOINs to InventoryUnitOfMeasurement and Employee both have
    // ProductionLaborFeedback on their right-hand side, so no feedback row is dropped. The unit is
    // matched through Inventory.UnitCode, so a row whose StockCode is not in Inventory also gets
    // no UnitName. RecordID, Shift, Quantity, EmployeeCode and WorkCenterCode are selected but are
    // not among the columns listed below.
    d.statement = {
        QStringLiteral("SELECT     dbo.ProductionLaborFeedback.RecordID, dbo.ProductionLaborFeedback.ReceiptNo, "
                       "dbo.ProductionLaborFeedback.WorkOrderNo,"),
        QStringLiteral("dbo.ProductionLaborFeedback.StockCode, dbo.Inventory.InventoryName, "
                       "dbo.ProductionLaborFeedback.OperationCode,"),
        QStringLiteral("dbo.ProductionStandardOperation.StandardOperationName, dbo.Employee.FullName AS EmployeeName, "
                       "dbo.ProductionWorkCenter.WorkCenterName,"),
        QStringLiteral("dbo.Equipment.Description AS MachineName, dbo.ProductionLaborFeedback.Shift, "
                       "dbo.ProductionLaborFeedback.StartTime,"),
        QStringLiteral("dbo.ProductionLaborFeedback.EndTime, dbo.ProductionLaborFeedback.Quantity, "
                       "dbo.Inventory.UnitCode, dbo.InventoryUnitOfMeasurement.UnitName,"),
        QStringLiteral("dbo.ProductionLaborFeedback.EmployeeCode, dbo.ProductionLaborFeedback.MachineCode, "
                       "dbo.ProductionLaborFeedback.WorkCenterCode"),
        QStringLiteral("FROM         dbo.InventoryUnitOfMeasurement RIGHT OUTER JOIN"),
        QStringLiteral("dbo.Employee RIGHT OUTER JOIN"),
        QStringLiteral("dbo.ProductionLaborFeedback LEFT OUTER JOIN"),
        QStringLiteral("dbo.Inventory ON dbo.ProductionLaborFeedback.StockCode = dbo.Inventory.StockCode LEFT OUTER JOIN"),
        QStringLiteral("dbo.Equipment ON dbo.ProductionLaborFeedback.MachineCode = dbo.Equipment.EquipmentCode LEFT "
                       "OUTER JOIN"),
        QStringLiteral("dbo.ProductionStandardOperation ON dbo.ProductionLaborFeedback.OperationCode = "
                       "dbo.ProductionStandardOperation.StandardOperationCode ON"),
        QStringLiteral("dbo.Employee.EmployeeNo = dbo.ProductionLaborFeedback.EmployeeCode LEFT OUTER JOIN"),
        QStringLiteral("dbo.ProductionWorkCenter ON dbo.ProductionLaborFeedback.WorkCenterCode = "
                       "dbo.ProductionWorkCenter.WorkCenterCode ON"),
        QStringLiteral("dbo.InventoryUnitOfMeasurement.UnitCode = dbo.Inventory.UnitCode"),
    };
    d.onePerRowOf = QStringLiteral("dbo.ProductionLaborFeedback");   // the others joined by their keys
    // Each entry pairs a result name from the select list, including the aliases EmployeeName and
    // MachineName, with its header text. Only Start and End are marked FieldType::DateTime.
    // Renaming a column or alias in the statement needs the same name changed here.
    d.columns = {{QStringLiteral("ReceiptNo"), QStringLiteral("Receipt #")},
                 {QStringLiteral("WorkOrderNo"), QStringLiteral("WO #")},
                 {QStringLiteral("StockCode"), QStringLiteral("Stock Code")},
                 {QStringLiteral("InventoryName"), QStringLiteral("Product Name")},
                 {QStringLiteral("OperationCode"), QStringLiteral("Op.Code")},
                 {QStringLiteral("StandardOperationName"), QStringLiteral("Operation Name")},
                 {QStringLiteral("StartTime"), QStringLiteral("Start"), FieldType::DateTime},
                 {QStringLiteral("EndTime"), QStringLiteral("End"), FieldType::DateTime},
                 {QStringLiteral("WorkCenterName"), QStringLiteral("Work Center")},
                 {QStringLiteral("MachineCode"), QStringLiteral("Machine Code")},
                 {QStringLiteral("MachineName"), QStringLiteral("Machine Name")},
                 {QStringLiteral("EmployeeName"), QStringLiteral("Employee")}};
    d.size = QSize(900, 460);
    return d;
}

int TLaborFeedbackLookup::choose(QWidget* owner, Connection& connection)
{
    // The template argument makes chooseRecord build this lookup, which uses definition() through
    // the constructor.
    return chooseRecord<TLaborFeedbackLookup>(owner, connection);
}

} // namespace torvel
