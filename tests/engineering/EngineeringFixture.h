/*
 * Builds the engineering test database and the module around it. engineeringRows supplies SQL
 * inserts for units, parts, a component, a part operation, work centers, standard operations with
 * instructions, routing plans with lines and custom BOMs with nodes. EngineeringFixture passes
 * these rows, together with an access level that defaults to "Insert/Delete", to ModuleFixture,
 * and then binds EngineeringHandlers to the module. Tests reach the engineering data and the
 * database connection through data() and connection().
 */
#pragma once

#include "support/ProductionFixture.h"

#include "data/EngineeringData.h"
#include "engineering/EngineeringHandlers.h"

namespace torvel::test {

// Parts with units, standard operations with instructions, routing plans with
// lines and custom BOMs with nodes; in each kind one master without lines
// and one code with an apostrophe. Part P-100 already has an operation at
// order 20, which a copy of plan R1 cannot store again.
inline QStringList engineeringRows()
{
    // Apostrophes are doubled inside the SQL literals, so O''RING-7, D''OR, R''3 and B''3 each
    // store a code with a single apostrophe. R1's three lines leave MachineGroup, Setuptime and
    // Yield NULL in different mixes, so a copy meets both filled and empty optional columns. B1's
    // nodes form a root with ID 1 and PARENT NULL, and two children, IDs 2 and 3, under it.
    return {
        QStringLiteral("INSERT INTO dbo.InventoryUnitOfMeasurement (UnitCode, UnitName) VALUES "
                       "('PCS', 'Pieces'), ('KG', 'Kilogram')"),
        QStringLiteral("INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES "
                       "('P-100', 'Gearbox', 'PCS'), ('C-1', 'Shaft', 'PCS'), ('C-2', 'Steel bar', 'KG'), "
                       "('O''RING-7', 'O-ring', 'PCS')"),
        QStringLiteral("INSERT INTO dbo.InventoryComponent (StockCode, ComponentStockCode, Quantity, UnitCode) "
                       "VALUES ('P-100', 'C-1', 2, 'PCS')"),
        QStringLiteral("INSERT INTO dbo.InventoryOperation (StockCode, [Order], OperationCode) VALUES "
                       "('P-100', 20, 'OP99')"),
        QStringLiteral("INSERT INTO dbo.ProductionWorkCenter (WorkCenterCode, WorkCenterName) VALUES "
                       "('WC1', 'Turning'), ('WC2', 'Milling')"),
        QStringLiteral("INSERT INTO dbo.ProductionStandardOperation (StandardOperationCode, StandardOperationName) "
                       "VALUES ('OP10', 'Turn'), ('OP20', 'Mill'), ('OP30', 'Drill'), ('D''OR', 'Quoted')"),
        QStringLiteral("INSERT INTO dbo.ProductionStandardOperationInstruction (StandardOperationCode, [Order], "
                       "Instruction) VALUES ('OP10', 1, 'Clamp'), ('OP10', 2, 'Turn'), ('OP10', 3, 'Deburr'), "
                       "('D''OR', 1, 'Quote'), ('OP20', 1, 'Mill')"),
        QStringLiteral("INSERT INTO dbo.ProductionRoutingPlan (RoutingCode, RoutingDescription) VALUES "
                       "('R1', 'Shaft plan'), ('R2', 'Empty plan'), ('R''3', 'Quoted plan'), ('R4', 'Other plan')"),
        QStringLiteral("INSERT INTO dbo.ProductionRoutingPlanOperation (RoutingCode, [Order], OperationCode, "
                       "WorkCenterCode, MachineGroup, Setuptime, Yield) VALUES "
                       "('R1', 10, 'OP10', 'WC1', 3, 1.5, 0.9), ('R1', 20, 'OP20', 'WC2', NULL, NULL, NULL), "
                       "('R1', 30, 'OP30', NULL, NULL, 2, NULL), ('R''3', 10, 'OP10', 'WC1', NULL, NULL, NULL), "
                       "('R4', 10, 'OP20', 'WC2', NULL, NULL, NULL)"),
        QStringLiteral("INSERT INTO dbo.ProductionBOM (BOMCode, BOMDescription, StockCode) VALUES "
                       "('B1', 'Gearbox v1', 'P-100'), ('B2', 'Empty', 'P-100'), ('B''3', 'Quoted', 'P-100'), "
                       "('B4', 'Other', 'C-1')"),
        QStringLiteral("INSERT INTO dbo.ProductionBOMDetail (BOMCode, ID, PARENT, StockCode) VALUES "
                       "('B1', 1, NULL, 'P-100'), ('B1', 2, 1, 'C-1'), ('B1', 3, 1, 'C-2'), "
                       "('B''3', 1, NULL, 'P-100'), ('B4', 1, NULL, 'C-1')"),
    };
}

struct EngineeringFixture : ModuleFixture {
    // The level string is handed unchanged to ModuleFixture along with the rows.
    explicit EngineeringFixture(const QString& level = QStringLiteral("Insert/Delete"))
        : ModuleFixture(engineeringRows(), level)
    {
        // bind needs *module, which exists only after ModuleFixture's constructor has run, so this
        // call cannot move into the initializer list.
        EngineeringHandlers::bind(*module);
    }
    // These shortcuts spare tests from spelling out module->engineering() and db.connection().
    EngineeringData& data() { return module->engineering(); }
    Connection& connection() { return db.connection(); }
};

} // namespace torvel::test
