#pragma once

#include "texts/MessageTable.h"
#include "texts/ProductionMessages.h"

#include <array>

namespace torvel {

// The four parts of the business a user's rights are given for. Each has a
// level in LoginSession and an area text in the message table; rights rows
// name their area by that text.
enum class AccessArea { WorkOrders, WorkshopControl, OperationsPlan, WorkCenters };

inline constexpr int AccessAreaCount = 4;

struct AccessAreaText {
    AccessArea area;
    MessageKey key;
};

// In the order the login compares a rights row's area with them.
inline constexpr std::array<AccessAreaText, AccessAreaCount> accessAreaTexts{{
    {AccessArea::WorkOrders, msg::StrAuthWorkOrders},
    {AccessArea::WorkshopControl, msg::StrAuthWorkshopControl},
    {AccessArea::OperationsPlan, msg::StrAuthOperationsPlan},
    {AccessArea::WorkCenters, msg::StrAuthWorkCenters},
}};

} // namespace torvel
