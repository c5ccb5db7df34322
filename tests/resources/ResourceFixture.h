#pragma once

#include "support/ProductionFixture.h"

#include "data/ResourceData.h"
#include "resources/ResourceHandlers.h"

namespace torvel::test {

// Three groups, three work centers and five machines, two of them with
// maintenance plans, calibrations and flexible fields; one code with an
// apostrophe, one machine without group, location or work center.
inline QStringList resourceRows()
{
    return {
        QStringLiteral("INSERT INTO dbo.ProductionCapacityResourceGroup (ResourceGroupCode, ResourceGroupDescription) "
                       "VALUES ('G1', 'Lathes'), ('G2', 'Mills'), ('O''K', 'Quoted')"),
        QStringLiteral("INSERT INTO dbo.ProductionWorkCenter (WorkCenterCode, WorkCenterName, Explanations) "
                       "VALUES ('WC1', 'Turning', 'Hall A, east'), ('WC2', 'Milling', NULL), ('WC9', 'Idle', NULL)"),
        QStringLiteral("INSERT INTO dbo.MaintenanceLocation (LocationCode, LocationName) VALUES ('L1', 'Hall A')"),
        QStringLiteral("INSERT INTO dbo.Equipment (EquipmentCode, Description, ResourceGroupCode, WorkCenterCode, "
                       "LocationCode, Status, SerialNo, Model) VALUES "
                       "('M1', 'Lathe one', 'G1', 'WC1', 'L1', 'Active', 'S-1', 'TL-200'), "
                       "('M2', 'Lathe two', 'G1', NULL, NULL, 'Active', 'S-2', NULL), "
                       "('M3', 'Mill', 'G2', 'WC2', 'L1', 'Inactive', 'S-3', NULL), "
                       "('O''NEIL-1', 'Quoted machine', 'O''K', 'WC1', NULL, 'Active', 'S-4', NULL), "
                       "('M0', 'Unassigned', '', 'WC7', NULL, 'Active', 'S-0', NULL)"),
        QStringLiteral("INSERT INTO dbo.EquipmentMaintenancePlan (EquipmentCode, PlanCode, Description) VALUES "
                       "('M1', 'P1', 'Oil'), ('M1', 'P2', 'Belts'), ('O''NEIL-1', 'P1', 'Oil'), ('M3', 'P1', 'Oil')"),
        QStringLiteral("INSERT INTO dbo.EquipmentCalibration (EquipmentCode, CalibrationDate, Result) VALUES "
                       "('M1', '2024-01-05 00:00:00', 'ok'), ('O''NEIL-1', '2024-01-05 00:00:00', 'ok'), "
                       "('M3', '2024-02-01 00:00:00', 'ok')"),
        QStringLiteral("INSERT INTO dbo.EquipmentFlexible (EquipmentCode, Field1) VALUES "
                       "('M1', 'x'), ('O''NEIL-1', 'x'), ('M3', 'x')"),
        QStringLiteral("INSERT INTO dbo.EquipmentPicture (EquipmentCode) VALUES ('M1')"),
    };
}

// The module on the resource rows with the guards of an "Insert/Delete" user
// and the resource handlers bound after them, as the program starts.
struct ResourceFixture : ModuleFixture {
    explicit ResourceFixture(const QString& level = QStringLiteral("Insert/Delete"))
        : ModuleFixture(resourceRows(), level)
    {
        ResourceHandlers::bind(*module);
    }
    ResourceData& data() { return module->resources(); }
    Connection& connection() { return db.connection(); }
};

} // namespace torvel::test
