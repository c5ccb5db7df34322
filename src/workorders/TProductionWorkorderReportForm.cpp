/*
 * Describes the production work order report to ReportForm: a form name, a caption,
 * "ProductionOrder", the main band "frReceipt", and three queries, each given as a dataset name,
 * the band it feeds, and its SQL lines. Every query selects by the same :ID parameter. The header
 * query matches the work order's RecordID, and the picking and routing queries match the
 * WorkOrderID of their rows.
 */
#include "TProductionWorkorderReportForm.h"

namespace torvel {

// In the header query, the work order is the preserved side of each outer join, so a work order
// with no routing plan, department, product or unit still yields one row, with those columns null.
// A product with no unit keeps its Inventory columns. In both detail queries, every picking or
// routing row is kept even when its stock code, work center, machine or operation has no match;
// only the joined names and descriptions are then null. The equipment description is returned as
// MachineDescription.
QList<ReportQuery> TProductionWorkorderReportForm::queries()
{
    // Run in this order: the work order, its picking list, its routing.
    return {
        {QStringLiteral("_WorkorderQuery"),
         QStringLiteral("frReceipt"),
         {
             QStringLiteral("SELECT     dbo.ProductionWorkOrder.RecordID, dbo.ProductionWorkOrder.WorkOrderNo, "
                            "dbo.ProductionWorkOrder.StockCode, dbo.Inventory.InventoryName,"),
             QStringLiteral("dbo.Inventory.PartCode, dbo.InventoryUnitOfMeasurement.UnitName, dbo.ProductionWorkOrder.RoutingCode,"),
             QStringLiteral("dbo.ProductionRoutingPlan.RoutingDescription, dbo.ProductionWorkOrder.SalesOrderID, "
                            "dbo.ProductionWorkOrder.LotNo,"),
             QStringLiteral("dbo.ProductionWorkOrder.WorkOrderTypeID, dbo.ProductionWorkOrder.Quantity, dbo.ProductionWorkOrder.BOMCode,"),
             QStringLiteral("dbo.ProductionWorkOrder.Priority, dbo.ProductionWorkOrder.Status, "
                            "dbo.ProductionWorkOrder.ScheduledDate, dbo.Department.DepartmentName,"),
             QStringLiteral("dbo.ProductionWorkOrder.DepartmentNo, dbo.ProductionWorkOrder.StartDate, dbo.ProductionWorkOrder.EndDate,"),
             QStringLiteral("dbo.ProductionWorkOrder.Instructions"),
             QStringLiteral("FROM         dbo.ProductionRoutingPlan RIGHT OUTER JOIN"),
             QStringLiteral("dbo.ProductionWorkOrder LEFT OUTER JOIN"),
             QStringLiteral("dbo.Department ON dbo.ProductionWorkOrder.DepartmentNo = dbo.Department.DepartmentNo ON"),
             QStringLiteral("dbo.ProductionRoutingPlan.RoutingCode = dbo.ProductionWorkOrder.RoutingCode LEFT OUTER JOIN"),
             QStringLiteral("dbo.InventoryUnitOfMeasurement RIGHT OUTER JOIN"),
             QStringLiteral("dbo.Inventory ON dbo.InventoryUnitOfMeasurement.UnitCode = dbo.Inventory.UnitCode ON"),
             QStringLiteral("dbo.ProductionWorkOrder.StockCode = dbo.Inventory.StockCode"),
             QStringLiteral("WHERE     dbo.ProductionWorkOrder.RecordID = :ID"),
         }},
        {QStringLiteral("_WOPickingListQuery"),
         QStringLiteral("frPickListDetail"),
         {
             QStringLiteral("SELECT     dbo.ProductionWorkOrderPickingList.WorkOrderID, dbo.Inventory.InventoryName, dbo.Inventory.PartCode,"),
             QStringLiteral("dbo.InventoryUnitOfMeasurement.UnitName, dbo.ProductionWorkOrderPickingList.StockCode, "
                            "dbo.ProductionWorkOrderPickingList.Required,"),
             QStringLiteral("dbo.ProductionWorkOrderPickingList.Requested, dbo.ProductionWorkOrderPickingList.UnitCode, "
                            "dbo.ProductionWorkOrderPickingList.Notes"),
             QStringLiteral("FROM         dbo.Inventory RIGHT OUTER JOIN"),
             QStringLiteral("dbo.ProductionWorkOrderPickingList ON dbo.Inventory.StockCode = "
                            "dbo.ProductionWorkOrderPickingList.StockCode LEFT OUTER JOIN"),
             QStringLiteral("dbo.InventoryUnitOfMeasurement ON dbo.Inventory.UnitCode = dbo.InventoryUnitOfMeasurement.UnitCode"),
             QStringLiteral("WHERE    dbo.ProductionWorkOrderPickingList.WorkOrderID = :ID"),
         }},
        {QStringLiteral("_WORoutingQuery"),
         QStringLiteral("frRoutingDetail"),
         {
             QStringLiteral("SELECT     dbo.ProductionWorkOrderRouting.WorkOrderID, dbo.ProductionWorkCenter.WorkCenterName, "
                            "dbo.ProductionWorkOrderRouting.OrderNo,"),
             QStringLiteral("dbo.ProductionWorkOrderRouting.OperationCode, dbo.ProductionWorkOrderRouting.ScheduledStart, "
                            "dbo.ProductionWorkOrderRouting.MachineCode,"),
             QStringLiteral("dbo.ProductionWorkOrderRouting.WorkCenterCode, dbo.ProductionWorkOrderRouting.Yield, "
                            "dbo.ProductionWorkOrderRouting.Note,"),
             QStringLiteral("dbo.ProductionStandardOperation.StandardOperationName, dbo.Equipment.Description AS MachineDescription"),
             QStringLiteral("FROM         dbo.ProductionWorkCenter RIGHT OUTER JOIN"),
             QStringLiteral("dbo.Equipment RIGHT OUTER JOIN"),
             QStringLiteral("dbo.ProductionWorkOrderRouting ON dbo.Equipment.EquipmentCode = "
                            "dbo.ProductionWorkOrderRouting.MachineCode ON"),
             QStringLiteral("dbo.ProductionWorkCenter.WorkCenterCode = dbo.ProductionWorkOrderRouting.WorkCenterCode LEFT OUTER JOIN"),
             QStringLiteral("dbo.ProductionStandardOperation ON"),
             QStringLiteral("dbo.ProductionWorkOrderRouting.OperationCode = dbo.ProductionStandardOperation.StandardOperationCode"),
             QStringLiteral("WHERE    dbo.ProductionWorkOrderRouting.WorkOrderID =:ID"),
         }},
    };
}

// The description is built on each construction, with queries() called afresh. Its main band
// "frReceipt" is the band the header query feeds. The connection and language are passed on to
// ReportForm unchanged.
TProductionWorkorderReportForm::TProductionWorkorderReportForm(Connection& connection, const QString& language,
                                                               QWidget* parent)
    : ReportForm({QStringLiteral("TProductionWorkorderReportForm"), QStringLiteral("Production Workorder Report Form"),
                  QStringLiteral("ProductionOrder"), QStringLiteral("frReceipt"), queries()},
                 connection, language, parent)
{
}

} // namespace torvel
