#include "WorkOrderHandlers.h"

#include "WorkOrderLineCascade.h"
#include "WorkOrderNumbering.h"

#include "data/ProductionDataModule.h"
#include "data/WorkOrderData.h"

namespace torvel {

void WorkOrderHandlers::bind(ProductionDataModule& module)
{
    TableCursor& workOrders = *module.workOrders().WOTable;
    workOrders.afterInsert.add(WorkOrderNumbering(module));
    workOrders.beforeDelete.add(WorkOrderLineCascade(module));
}

} // namespace torvel
