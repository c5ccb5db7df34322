#pragma once

#include "CascadeDefinition.h"

namespace torvel {

// What each master record takes with it when it is deleted. The subsystems
// bind these to their masters behind the record guards (CascadingDelete::bind).
namespace Cascades {
// WOTable: the work order's routing and picking lines.
const CascadeDefinition& workOrderLines();
// FeedbackTable: the record's moves, reworks/rejects, downtimes and flexible values.
const CascadeDefinition& feedbackDetails();
// StdOperationTable: the operation's instruction elements.
const CascadeDefinition& standardOperationInstructions();
// RoutingTable: the plan's operations.
const CascadeDefinition& routingPlanOperations();
// BOMTable: the custom BOM's lines.
const CascadeDefinition& bomDetails();
// EquipmentTable: maintenance plans, calibrations and flexible fields; the
// machine's picture row is left as it is.
const CascadeDefinition& machineDependents();
} // namespace Cascades

} // namespace torvel
