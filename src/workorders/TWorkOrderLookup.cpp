#include "TWorkOrderLookup.h"

#include "dataset/DatabaseError.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompter.h"

#include <memory>

namespace torvel {

TWorkOrderLookup::TWorkOrderLookup(Connection& connection, QWidget* owner)
    : LookupDialog(definition(), connection, owner)
{
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    GridSourceModel* model = grid().model();
    model->setColumnAlignment(model->columnOf(u"WorkOrderNo"), Qt::AlignLeft | Qt::AlignVCenter);
}

LookupDefinition TWorkOrderLookup::definition()
{
    LookupDefinition d;
    d.formName = QStringLiteral("WorkOrderLookup");
    d.caption = QStringLiteral("Work Order Lookup");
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
    d.columns = {{QStringLiteral("WorkOrderNo"), QStringLiteral("WO #")},
                 {QStringLiteral("LotNo"), QStringLiteral("Lot #")},
                 {QStringLiteral("ScheduledDate"), QStringLiteral("Scheduled")},
                 {QStringLiteral("InventoryName"), QStringLiteral("Inventory Name")},
                 {QStringLiteral("Quantity"), QStringLiteral("Quantity")},
                 {QStringLiteral("UnitName"), QStringLiteral("Unit of Mea.")},
                 {QStringLiteral("RoutingDescription"), QStringLiteral("Routing Description")},
                 {QStringLiteral("Priority"), QStringLiteral("Priority")},
                 {QStringLiteral("Status"), QStringLiteral("Status")}};
    d.keyField = QStringLiteral("RecordID");
    d.result = LookupDefinition::Result::Id;
    d.filterAndGroup = true;
    d.resizable = true;
    d.size = QSize(820, 460);
    return d;
}

int TWorkOrderLookup::choose(QWidget* owner, Connection& connection)
{
    std::unique_ptr<TWorkOrderLookup> dialog;
    try {
        dialog = std::make_unique<TWorkOrderLookup>(connection, owner);
    } catch (const DatabaseError& error) {
        Prompter::current().error(error);
        return 0;
    }
    Prompter::current().exec(*dialog);
    return dialog->idResult();
}

} // namespace torvel
