/*
 * Installs the work-order rules on WOTable. After an insert, WorkOrderNumbering gives the new row
 * its RecordID. Deleting a row removes the lines listed by Cascades::workOrderLines through the
 * module's delete query.
 */
#include "WorkOrderHandlers.h"

#include "WorkOrderNumbering.h"

#include "data/Cascades.h"
#include "data/CascadingDelete.h"
#include "data/ProductionDataModule.h"
#include "data/WorkOrderData.h"

namespace torvel {

void WorkOrderHandlers::bind(ProductionDataModule& module)
{
    TableCursor& workOrders = *module.workOrders().WOTable;
    workOrders.afterInsert.add(WorkOrderNumbering(module));
    CascadingDelete::bind(module.deleteQuery(), workOrders, Cascades::workOrderLines());
}

} // namespace torvel
