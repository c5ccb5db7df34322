/*
 * Installs the machine rules on the module's cursors. Deleting a machine also removes its
 * dependents through the delete query, and a picture row insert first posts the machine.
 */
#include "ResourceHandlers.h"

#include "PostMachineBeforePicture.h"

#include "data/Cascades.h"
#include "data/CascadingDelete.h"
#include "data/ProductionDataModule.h"
#include "data/ResourceData.h"

namespace torvel {

void ResourceHandlers::bind(ProductionDataModule& module)
{
    ResourceData& data = module.resources();

    CascadingDelete::bind(module.deleteQuery(), *data.EquipmentTable, Cascades::machineDependents());

    data.PictureTable->beforeInsert.add(PostMachineBeforePicture(*data.EquipmentTable));
}

} // namespace torvel
