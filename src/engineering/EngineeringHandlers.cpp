/*
 * Binds a cascading delete to each of three header cursors through the data module's shared delete
 * query, so that deleting a header row also removes its lines.
 */
#include "EngineeringHandlers.h"

#include "data/Cascades.h"
#include "data/CascadingDelete.h"
#include "data/EngineeringData.h"
#include "data/ProductionDataModule.h"

namespace torvel {

void EngineeringHandlers::bind(ProductionDataModule& module)
{
    EngineeringData& data = module.engineering();
    Query& query = module.deleteQuery();

    CascadingDelete::bind(query, *data.StdOperationTable, Cascades::standardOperationInstructions());
    CascadingDelete::bind(query, *data.RoutingTable, Cascades::routingPlanOperations());
    CascadingDelete::bind(query, *data.BOMTable, Cascades::bomDetails());
}

} // namespace torvel
