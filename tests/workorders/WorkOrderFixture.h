/*
 * Builds a work-order test fixture: a fixed set of units, inventory items, bills of material,
 * standard operations, work centers and routing plans, inserted before the production data module
 * loads, with the work-order handlers bound on that module. WorkOrderFixture hands these rows,
 * followed by any rows the caller adds, to ModuleFixture. ModuleFixture runs them on a fresh
 * database, then loads the module and installs the record guards for the given user level, in that
 * order. Only after that does the constructor body bind the handlers. The accessors reach the
 * module's work-order data and its three cursors, so tests need not go through the module each
 * time.
 */
#pragma once

#include "support/ProductionFixture.h"

#include "data/WorkOrderData.h"
#include "workorders/WorkOrderHandlers.h"

namespace torvel::test {

// A small factory: two products with components, one without, plans with
// clean, refused and apostrophe codes, and the counter at 100 / 500.
inline QStringList workOrderFixtureRows()
{
    // The plans cover separate cases: R1 has two lines, R2 has one, R'3 has an apostrophe (doubled
    // inside the SQL literal) and a line with no work center, R4 has an empty operation code
    // between two valid lines, and R5 has no lines at all. P-100 has two components, O'BRIEN-1 has
    // one and P-EMPTY has none.
    return {
        "INSERT INTO dbo.NumberCounter (ProductionWorkOrderID, ProductionLaborFeedbackID) VALUES (100, 500)",
        "INSERT INTO dbo.InventoryUnitOfMeasurement (UnitCode, UnitName) VALUES ('PCS', 'Pieces')",
        "INSERT INTO dbo.InventoryUnitOfMeasurement (UnitCode, UnitName) VALUES ('KG', 'Kilogram')",
        "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('P-100', 'Gear housing', 'PCS')",
        "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('O''BRIEN-1', 'Bracket', 'PCS')",
        "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('P-EMPTY', 'Blank', 'PCS')",
        "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('C-1', 'Steel sheet', 'KG')",
        "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('C-2', 'Bolt M8', 'PCS')",
        "INSERT INTO dbo.InventoryComponent (StockCode, ComponentStockCode, Quantity, UnitCode) "
        "VALUES ('P-100', 'C-1', 2.5, 'KG')",
        "INSERT INTO dbo.InventoryComponent (StockCode, ComponentStockCode, Quantity, UnitCode) "
        "VALUES ('P-100', 'C-2', 4, 'PCS')",
        "INSERT INTO dbo.InventoryComponent (StockCode, ComponentStockCode, Quantity, UnitCode) "
        "VALUES ('O''BRIEN-1', 'C-2', 6, 'PCS')",
        "INSERT INTO dbo.ProductionStandardOperation (StandardOperationCode, StandardOperationName) "
        "VALUES ('CUT', 'Cutting')",
        "INSERT INTO dbo.ProductionStandardOperation (StandardOperationCode, StandardOperationName) "
        "VALUES ('WELD', 'Welding')",
        "INSERT INTO dbo.ProductionStandardOperation (StandardOperationCode, StandardOperationName) "
        "VALUES ('PAINT', 'Painting')",
        "INSERT INTO dbo.ProductionWorkCenter (WorkCenterCode, WorkCenterName) VALUES ('WC1', 'Saw shop')",
        "INSERT INTO dbo.ProductionWorkCenter (WorkCenterCode, WorkCenterName) VALUES ('WC2', 'Weld shop')",
        "INSERT INTO dbo.ProductionRoutingPlan (RoutingCode, RoutingDescription) VALUES ('R1', 'Housing route')",
        "INSERT INTO dbo.ProductionRoutingPlan (RoutingCode, RoutingDescription) VALUES ('R2', 'Paint only')",
        "INSERT INTO dbo.ProductionRoutingPlan (RoutingCode, RoutingDescription) VALUES ('R''3', 'Quoted plan')",
        "INSERT INTO dbo.ProductionRoutingPlan (RoutingCode, RoutingDescription) VALUES ('R4', 'Gap plan')",
        "INSERT INTO dbo.ProductionRoutingPlan (RoutingCode, RoutingDescription) VALUES ('R5', 'No lines')",
        "INSERT INTO dbo.ProductionRoutingPlanOperation (RoutingCode, [Order], OperationCode, WorkCenterCode) "
        "VALUES ('R1', 10, 'CUT', 'WC1')",
        "INSERT INTO dbo.ProductionRoutingPlanOperation (RoutingCode, [Order], OperationCode, WorkCenterCode) "
        "VALUES ('R1', 20, 'WELD', 'WC2')",
        "INSERT INTO dbo.ProductionRoutingPlanOperation (RoutingCode, [Order], OperationCode, WorkCenterCode) "
        "VALUES ('R2', 10, 'PAINT', 'WC2')",
        "INSERT INTO dbo.ProductionRoutingPlanOperation (RoutingCode, [Order], OperationCode, WorkCenterCode) "
        "VALUES ('R''3', 10, 'CUT', NULL)",
        "INSERT INTO dbo.ProductionRoutingPlanOperation (RoutingCode, [Order], OperationCode, WorkCenterCode) "
        "VALUES ('R4', 10, 'CUT', 'WC1')",
        // Written by another program: an empty code, which a routing line cannot take.
        "INSERT INTO dbo.ProductionRoutingPlanOperation (RoutingCode, [Order], OperationCode, WorkCenterCode) "
        "VALUES ('R4', 20, '', 'WC1')",
        "INSERT INTO dbo.ProductionRoutingPlanOperation (RoutingCode, [Order], OperationCode, WorkCenterCode) "
        "VALUES ('R4', 30, 'PAINT', 'WC2')",
    };
}

struct WorkOrderFixture : ModuleFixture {
    // Extra rows are appended after the fixed ones, so they run once the fixed products and plans
    // exist; the level defaults to the user who may insert and delete.
    explicit WorkOrderFixture(const QString& level = QStringLiteral("Insert/Delete"), const QStringList& extraRows = {})
        : ModuleFixture(workOrderFixtureRows() + extraRows, level)
    {
        // Binding happens in the body, after the base constructor has loaded the module and
        // installed the guards on it.
        WorkOrderHandlers::bind(*module);
    }

    WorkOrderData& data() { return module->workOrders(); }
    // These are the module's own cursors, so moving or editing them here acts on the same records
    // the bound handlers see.
    TableCursor& workOrders() { return *data().WOTable; }
    TableCursor& routing() { return *data().WORoutingPlanTable; }
    TableCursor& picking() { return *data().WOPickingTable; }
};

} // namespace torvel::test
