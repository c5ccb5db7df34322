/*
 * Builds the routing tab as a DetailLinesPage over WORoutingPlanTable, with fixed object names for
 * the tab, grid, add button and delete button, and the routing columns below. The constructor sets
 * both buttons' tooltips, turns deleting on and filtering and grouping off, binds the three name
 * columns to lookups by code, and sorts the grid on OrderNo.
 */
#include "RoutingLinesTab.h"

#include "data/ProductionDataModule.h"
#include "data/WorkOrderData.h"
#include "widgets/DataGrid.h"

#include <QToolButton>

namespace torvel {

namespace {
// OrderNo is centered. Each name column gives, as its third value, the code field that its lookup
// column keys on.
const QList<GridSourceModel::Column> RoutingColumns = {
    {QStringLiteral("OrderNo"), QStringLiteral("#"), {}, Qt::AlignCenter},
    {QStringLiteral("OperationCode"), QStringLiteral("Code"), {}, {}},
    {QStringLiteral("OperationName"), QStringLiteral("Operation Name"), QStringLiteral("OperationCode"), {}},
    {QStringLiteral("Quantity"), QStringLiteral("Quantity"), {}, {}},
    {QStringLiteral("ScheduledStart"), QStringLiteral("Scheduled Start"), {}, {}},
    {QStringLiteral("ScheduledEnd"), QStringLiteral("Scheduled End"), {}, {}},
    {QStringLiteral("MachineCode"), QStringLiteral("Res.Code"), {}, {}},
    {QStringLiteral("MachineName"), QStringLiteral("Resource Description"), QStringLiteral("MachineCode"), {}},
    {QStringLiteral("WorkCenterName"), QStringLiteral("Work Center"), QStringLiteral("WorkCenterCode"), {}},
};
} // namespace

// WorkOrderID of a new line comes from the detail link.
RoutingLinesTab::RoutingLinesTab(ProductionDataModule& module, QWidget* parent)
    : DetailLinesPage(*module.workOrders().WORoutingPlanTable,
                      {QStringLiteral("RoutingPlanTab"), QStringLiteral("RoutingGrid"),
                       QStringLiteral("AddRoutingLineBtn"), QStringLiteral("DeleteRoutingLineBtn")},
                      RoutingColumns, ButtonFace::Picture, parent)
{
    LookupTables& lookups = module.lookups();
    addButton()->setToolTip(tr("Add line"));
    removeButton()->setToolTip(tr("Delete line"));
    DataGrid* lines = grid();
    // Unlike the picking grid, lines can be deleted here as well as through the delete button.
    lines->setDeletingEnabled(true);
    lines->setFilteringEnabled(false);
    lines->setGroupingEnabled(false);
    // Each lookup names the line's code field, then the lookup cursor's key and shown fields. For
    // example, a line with OperationCode X shows the StandardOperationName of the row whose
    // StandardOperationCode is X.
    lines->setLookupColumn(lines->columnOf(u"OperationName"),
                           {QStringLiteral("OperationCode"),
                            GridLookupColumn::fromCursor(lookups[LookupTable::Operation],
                                                         QStringLiteral("StandardOperationCode"),
                                                         QStringLiteral("StandardOperationName"))});
    // MachineName shows the Equipment Description of the row whose EquipmentCode matches the
    // line's MachineCode.
    lines->setLookupColumn(lines->columnOf(u"MachineName"),
                           {QStringLiteral("MachineCode"),
                            GridLookupColumn::fromCursor(lookups[LookupTable::Equipment],
                                                         QStringLiteral("EquipmentCode"), QStringLiteral("Description"))});
    lines->setLookupColumn(lines->columnOf(u"WorkCenterName"),
                           {QStringLiteral("WorkCenterCode"),
                            GridLookupColumn::fromCursor(lookups[LookupTable::WorkCenter],
                                                         QStringLiteral("WorkCenterCode"),
                                                         QStringLiteral("WorkCenterName"))});
    // Ascending on OrderNo, the field the routing generator fills from the plan's Order.
    lines->sortByColumn(lines->columnOf(u"OrderNo"), Qt::AscendingOrder);
}

} // namespace torvel
