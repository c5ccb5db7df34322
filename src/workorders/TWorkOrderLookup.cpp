/*
 * Sets up the work-order picker: definition() builds the statement, grid columns and size on top
 * of the shared record-list defaults. The constructor hands that definition to RecordListLookup
 * and then adjusts one grid column. choose() runs the dialog for a caller that only wants a
 * RecordID back.
 */
#include "TWorkOrderLookup.h"

#include "widgets/DataGrid.h"

namespace torvel {

TWorkOrderLookup::TWorkOrderLookup(Connection& connection, QWidget* owner)
    : RecordListLookup(definition(), connection, owner)
{
    // The model exists only once the base has built the grid from definition(), so the alignment
    // is set here. The column is found by field name, so it follows WorkOrderNo wherever the
    // column list puts it.
    GridSourceModel* model = grid().model();
    model->setColumnAlignment(model->columnOf(u"WorkOrderNo"), Qt::AlignLeft | Qt::AlignVCenter);
}

LookupDefinition TWorkOrderLookup::definition()
{
    // Starts from the record-list defaults so only what differs for work orders is set below.
    LookupDefinition d = recordListDefinition();
    d.formName = QStringLiteral("WorkOrderLookup");
    d.caption = QStringLiteral("Work Order Lookup");
    // Each string is one piece of the statement, and the trailing commas and JOIN keywords must
    // stay with their pieces. The plan is RIGHT-joined and Inventory with its unit LEFT-joined
    // onto ProductionWorkOrder, so a work order with no plan or an unknown stock code still gets a
    // row, with those names empty. RecordID and several codes are selected without being shown as
    // columns.
    d.statement = {
        QStringLiteral("SELECT     dbo.ProductionWorkOrder.WorkOrderNo, dbo.ProductionWorkOrder.LotNo, "
                       "dbo.Inventory.UnitCode, dbo.InventoryUnitOfMeasurement.UnitName,"),
        QStringLiteral("dbo.ProductionWorkOrder.RecordID, dbo.ProductionWorkOrder.SalesOrderID, "
                       "dbo.ProductionWorkOrder.StockCode, dbo.Inventory.InventoryName,"),
        QStringLiteral("dbo.ProductionWorkOrder.Quantity, dbo.ProductionWorkOrder.RoutingCode, "
                       "dbo.ProductionWorkOrder.BOMCode, dbo.ProductionWorkOrder.Priority,"),
        QStringLiteral("dbo.ProductionWorkOrder.Status, dbo.ProductionWorkOrder.ScheduledDate, "
                       "dbo.ProductionRoutingPlan.RoutingDescription"),
        QStringLiteral("FROM         dbo.ProductionRoutingPlan RIGHT OUTER JOIN"),
        QStringLiteral("dbo.ProductionWorkOrder ON dbo.ProductionRoutingPlan.RoutingCode = "
                       "dbo.ProductionWorkOrder.RoutingCode LEFT OUTER JOIN"),
        QStringLiteral("dbo.Inventory ON dbo.ProductionWorkOrder.StockCode = dbo.Inventory.StockCode LEFT OUTER JOIN"),
        QStringLiteral("dbo.InventoryUnitOfMeasurement ON dbo.Inventory.UnitCode = "
                       "dbo.InventoryUnitOfMeasurement.UnitCode"),
    };
    d.onePerRowOf = QStringLiteral("dbo.ProductionWorkOrder");   // the others joined by their keys
    d.columns = {{QStringLiteral("WorkOrderNo"), QStringLiteral("WO #")},
                 {QStringLiteral("LotNo"), QStringLiteral("Lot #")},
                 {QStringLiteral("ScheduledDate"), QStringLiteral("Scheduled"), FieldType::DateTime},
                 {QStringLiteral("InventoryName"), QStringLiteral("Inventory Name")},
                 {QStringLiteral("Quantity"), QStringLiteral("Quantity")},
                 {QStringLiteral("UnitName"), QStringLiteral("Unit of Mea.")},
                 {QStringLiteral("RoutingDescription"), QStringLiteral("Routing Description")},
                 {QStringLiteral("Priority"), QStringLiteral("Priority")},
                 {QStringLiteral("Status"), QStringLiteral("Status")}};
    // Width and height of the dialog, in pixels.
    d.size = QSize(820, 460);
    return d;
}

int TWorkOrderLookup::choose(QWidget* owner, Connection& connection)
{
    return chooseRecord<TWorkOrderLookup>(owner, connection);
}

} // namespace torvel
