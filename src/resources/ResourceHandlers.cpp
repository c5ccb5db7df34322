#include "ResourceHandlers.h"

#include "CascadingDelete.h"
#include "MachineListLoader.h"
#include "PostMachineBeforePicture.h"

#include "data/ProductionDataModule.h"
#include "data/ResourceData.h"

namespace torvel {

namespace {
QStringList deleteByEquipment(const char* table)
{
    return {QStringLiteral("DELETE FROM dbo.%1 ").arg(QLatin1String(table)),
            QStringLiteral("WHERE (EquipmentCode = :Code)")};
}
} // namespace

void ResourceHandlers::bind(ProductionDataModule& module)
{
    ResourceData& data = module.resources();

    // Maintenance plans, calibrations and flexible fields go with the
    // machine; its picture row is left as it is.
    CascadingDelete::bind(module.deleteQuery(), *data.EquipmentTable, QStringLiteral("EquipmentCode"),
                          {deleteByEquipment("EquipmentMaintenancePlan"), deleteByEquipment("EquipmentCalibration"),
                           deleteByEquipment("EquipmentFlexible")});

    data.PictureTable->beforeInsert.add(PostMachineBeforePicture(*data.EquipmentTable));

    MachineListLoader::bind(*data.CapacityResourceGroupsTable, QStringLiteral("ResourceGroupCode"),
                            *data.ResourceListQuery, *data.ResourceListQueryDS, QStringLiteral("ResourceGroupCode"));
    MachineListLoader::bind(*data.WorkCenterTable, QStringLiteral("WorkCenterCode"), *data.WCMachineListQuery,
                            *data.WCMachineListQueryDS, QStringLiteral("WorkCenterCode"));
}

} // namespace torvel
