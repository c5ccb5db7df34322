#pragma once

#include "FeedbackDetailTab.h"

namespace torvel {

class FeedbackDetailRows;
class LookupTables;

// The columns, drop-downs and initial sorting of the three detail grids of
// the feedback screen, with the step behind each add button.
namespace FeedbackDetailLayouts {
FeedbackDetailTab::Layout moves(LookupTables& lookups, FeedbackDetailRows& rows);
FeedbackDetailTab::Layout defects(LookupTables& lookups, FeedbackDetailRows& rows);
FeedbackDetailTab::Layout downtimes(LookupTables& lookups, FeedbackDetailRows& rows);
} // namespace FeedbackDetailLayouts

} // namespace torvel
