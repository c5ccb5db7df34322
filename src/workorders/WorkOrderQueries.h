#pragma once

#include "screens/QueryDefinition.h"

namespace torvel {

// The three query screens of the work orders: work orders, their picking
// lines and their routing lines.
namespace WorkOrderQueries {
const QueryDefinition& workOrderQuery();    // "Work Order Query", WOQuery
const QueryDefinition& partsQuery();        // "Parts Query", WOPartQuery
const QueryDefinition& operationsQuery();   // "Operations Query", WOOperationQuery
QList<const QueryDefinition*> all();
} // namespace WorkOrderQueries

} // namespace torvel
