#include "EngineeringHandlers.h"

#include "resources/CascadingDelete.h"
#include "data/EngineeringData.h"
#include "data/ProductionDataModule.h"

namespace torvel {

void EngineeringHandlers::bind(ProductionDataModule& module)
{
    EngineeringData& data = module.engineering();
    Query& query = module.deleteQuery();

    CascadingDelete::bind(query, *data.StdOperationTable, QStringLiteral("StandardOperationCode"),
                          {{QStringLiteral("DELETE FROM dbo.ProductionStandardOperationInstruction "),
                            QStringLiteral("WHERE (StandardOperationCode = :Code)")}});
    CascadingDelete::bind(query, *data.RoutingTable, QStringLiteral("RoutingCode"),
                          {{QStringLiteral("DELETE FROM dbo.ProductionRoutingPlanOperation "),
                            QStringLiteral("WHERE RoutingCode = :Code")}});
    CascadingDelete::bind(query, *data.BOMTable, QStringLiteral("BOMCode"),
                          {{QStringLiteral("DELETE FROM dbo.ProductionBOMDetail "),
                            QStringLiteral("WHERE (BOMCode = :Code)")}});
}

} // namespace torvel
