#pragma once

#include "screens/QueryDefinition.h"

namespace torvel {

// The four query screens of the feedback data: feedback records, their
// moves, reworks/rejects and downtimes.
namespace FeedbackQueries {
const QueryDefinition& operationQuery();      // "Operation Query", LaborOperationTimeQuery
const QueryDefinition& moveQuery();           // "Move Query", LaborPartMoveQuery
const QueryDefinition& reworkRejectQuery();   // "Rework/Reject Query", LaborRejectQuery
const QueryDefinition& downtimeQuery();       // "Downtime Query", DowntimeQuery
QList<const QueryDefinition*> all();
} // namespace FeedbackQueries

} // namespace torvel
