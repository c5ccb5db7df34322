/*
 * Supplies the labor feedback report with its data. queries() returns four entries, each made of a
 * query name, a dataset name and SQL split into lines. The constructor passes them to the
 * ReportForm base with the form name, caption, table name, the main dataset name, the connection
 * and the report language. Every query filters on its table's RecordID against the same :ID
 * parameter, so the feedback record and its move, defect and downtime rows are all read for one
 * record.
 */
#include "TLaborFeedbackReportForm.h"

namespace torvel {

// queries() is static and is called in the constructor's initializer list, before the base exists,
// so it must not rely on any member. The first query repeats the lookup's join and adds
// Inventory.PartCode, Downtimes, Rate, Notes and Employee.EmployeeNo. Its outer joins keep the
// feedback row when a code has no match. The WHERE clause then limits the result to the rows with
// the given RecordID.
QList<ReportQuery> TLaborFeedbackReportForm::queries()
{
    // The detail queries keep their own table on the preserved side of each join. The move query
    // starts from Inventory LEFT JOIN unit and then RIGHT JOINs the move rows, so a move whose
    // StockCode is unknown is still listed with no names. The defect query RIGHT JOINs
    // InspectionDefect on FailureCode = DefectCode, so a defect with an unknown code is kept. The
    // downtime query does the same with ProductionBreakdown on BreakdownCode. In all three,
    // RecordID is compared with the feedback record's id.
    return {
        {QStringLiteral("_FeedbackQuery"),
         QStringLiteral("FeedbackDataSet"),
         {
             QStringLiteral("SELECT dbo.ProductionLaborFeedback.RecordID, dbo.ProductionLaborFeedback.ReceiptNo, "
                            "dbo.ProductionLaborFeedback.WorkOrderNo,"),
             QStringLiteral("dbo.ProductionLaborFeedback.StockCode, dbo.Inventory.InventoryName, dbo.ProductionLaborFeedback.OperationCode,"),
             QStringLiteral("dbo.ProductionStandardOperation.StandardOperationName, dbo.Employee.FullName AS EmployeeName, "
                            "dbo.ProductionWorkCenter.WorkCenterName,"),
             QStringLiteral("dbo.Equipment.Description AS MachineName, dbo.ProductionLaborFeedback.Shift, "
                            "dbo.ProductionLaborFeedback.StartTime,"),
             QStringLiteral("dbo.ProductionLaborFeedback.EndTime, dbo.ProductionLaborFeedback.Quantity, dbo.Inventory.PartCode, "
                            "dbo.Inventory.UnitCode, dbo.InventoryUnitOfMeasurement.UnitName,"),
             QStringLiteral("dbo.ProductionLaborFeedback.EmployeeCode, dbo.ProductionLaborFeedback.MachineCode, "
                            "dbo.ProductionLaborFeedback.WorkCenterCode,"),
             QStringLiteral("dbo.ProductionLaborFeedback.Downtimes, dbo.ProductionLaborFeedback.Rate, dbo.ProductionLaborFeedback.Notes,"),
             QStringLiteral("dbo.Employee.EmployeeNo"),
             QStringLiteral("FROM         dbo.InventoryUnitOfMeasurement RIGHT OUTER JOIN"),
             QStringLiteral("dbo.Employee RIGHT OUTER JOIN"),
             QStringLiteral("dbo.ProductionLaborFeedback LEFT OUTER JOIN"),
             QStringLiteral("dbo.Inventory ON dbo.ProductionLaborFeedback.StockCode = dbo.Inventory.StockCode LEFT OUTER JOIN"),
             QStringLiteral("dbo.Equipment ON dbo.ProductionLaborFeedback.MachineCode = dbo.Equipment.EquipmentCode LEFT OUTER JOIN"),
             QStringLiteral("dbo.ProductionStandardOperation ON dbo.ProductionLaborFeedback.OperationCode = "
                            "dbo.ProductionStandardOperation.StandardOperationCode ON"),
             QStringLiteral("dbo.Employee.EmployeeNo = dbo.ProductionLaborFeedback.EmployeeCode LEFT OUTER JOIN"),
             QStringLiteral("dbo.ProductionWorkCenter ON dbo.ProductionLaborFeedback.WorkCenterCode = "
                            "dbo.ProductionWorkCenter.WorkCenterCode ON"),
             QStringLiteral("dbo.InventoryUnitOfMeasurement.UnitCode = dbo.Inventory.UnitCode"),
             QStringLiteral("WHERE dbo.ProductionLaborFeedback.RecordID = :ID"),
         }},
        {QStringLiteral("_FeedbackMoveQuery"),
         QStringLiteral("FeedbackMoveDataSet"),
         {
             QStringLiteral("SELECT     dbo.ProductionLaborFeedbackMove.RecordID, dbo.ProductionWorkCenter.WorkCenterName, "
                            "dbo.ProductionLaborFeedbackMove.MoveDate,"),
             QStringLiteral("dbo.ProductionLaborFeedbackMove.StockCode, dbo.ProductionLaborFeedbackMove.TransactionType, "
                            "dbo.ProductionLaborFeedbackMove.Quantity,"),
             QStringLiteral("dbo.ProductionLaborFeedbackMove.ReceiptNo, dbo.ProductionLaborFeedbackMove.WorkCenterCode, "
                            "dbo.ProductionLaborFeedbackMove.Explanation,"),
             QStringLiteral("dbo.Inventory.InventoryName, dbo.InventoryUnitOfMeasurement.UnitName"),
             QStringLiteral("FROM         dbo.Inventory LEFT OUTER JOIN"),
             QStringLiteral("dbo.InventoryUnitOfMeasurement ON dbo.Inventory.UnitCode = "
                            "dbo.InventoryUnitOfMeasurement.UnitCode RIGHT OUTER JOIN"),
             QStringLiteral("dbo.ProductionLaborFeedbackMove ON dbo.Inventory.StockCode = "
                            "dbo.ProductionLaborFeedbackMove.StockCode LEFT OUTER JOIN"),
             QStringLiteral("dbo.ProductionWorkCenter ON dbo.ProductionLaborFeedbackMove.WorkCenterCode = "
                            "dbo.ProductionWorkCenter.WorkCenterCode"),
             QStringLiteral("WHERE     dbo.ProductionLaborFeedbackMove.RecordID = :ID"),
         }},
        {QStringLiteral("_FeedbackDefectQuery"),
         QStringLiteral("FeedbackDefectDataSet"),
         {
             QStringLiteral("SELECT     dbo.ProductionLaborFeedbackDefect.RecordID, dbo.ProductionLaborFeedbackDefect.StockCode, "
                            "dbo.Inventory.InventoryName,"),
             QStringLiteral("dbo.ProductionLaborFeedbackDefect.DefectCode, dbo.InspectionDefect.FailureDescription, "
                            "dbo.ProductionLaborFeedbackDefect.Type,"),
             QStringLiteral("dbo.ProductionLaborFeedbackDefect.Quantity, dbo.InventoryUnitOfMeasurement.UnitName"),
             QStringLiteral("FROM         dbo.InspectionDefect RIGHT OUTER JOIN"),
             QStringLiteral("dbo.ProductionLaborFeedbackDefect ON dbo.InspectionDefect.FailureCode = "
                            "dbo.ProductionLaborFeedbackDefect.DefectCode LEFT OUTER JOIN"),
             QStringLiteral("dbo.Inventory ON dbo.ProductionLaborFeedbackDefect.StockCode = dbo.Inventory.StockCode LEFT OUTER JOIN"),
             QStringLiteral("dbo.InventoryUnitOfMeasurement ON dbo.Inventory.UnitCode = dbo.InventoryUnitOfMeasurement.UnitCode"),
             QStringLiteral("WHERE     dbo.ProductionLaborFeedbackDefect.RecordID = :ID"),
         }},
        {QStringLiteral("_FeedbackDowntimeQuery"),
         QStringLiteral("FeedbackDowntimeDataSet"),
         {
             QStringLiteral("SELECT     dbo.ProductionLaborFeedbackDowntime.RecordID, dbo.ProductionLaborFeedbackDowntime.BreakdownCode,"),
             QStringLiteral("dbo.ProductionLaborFeedbackDowntime.DownTime, dbo.ProductionLaborFeedbackDowntime.Startup,"),
             QStringLiteral("dbo.ProductionLaborFeedbackDowntime.Explanation, dbo.ProductionBreakdown.BreakdownName"),
             QStringLiteral("FROM         dbo.ProductionBreakdown RIGHT OUTER JOIN"),
             QStringLiteral("dbo.ProductionLaborFeedbackDowntime ON"),
             QStringLiteral("dbo.ProductionBreakdown.BreakdownCode = dbo.ProductionLaborFeedbackDowntime.BreakdownCode"),
             QStringLiteral("WHERE    dbo.ProductionLaborFeedbackDowntime.RecordID =:ID"),
         }},
    };
}

// The fields are the form name, the caption, the ProductionLaborFeedback table and
// FeedbackDataSet, which is the dataset name of the first query. queries() is built anew for each
// form.
TLaborFeedbackReportForm::TLaborFeedbackReportForm(Connection& connection, const QString& language, QWidget* parent)
    : ReportForm({QStringLiteral("TLaborFeedbackReportForm"), QStringLiteral("Labor Feedback Report Form"),
                  QStringLiteral("ProductionLaborFeedback"), QStringLiteral("FeedbackDataSet"), queries()},
                 connection, language, parent)
{
}

} // namespace torvel
