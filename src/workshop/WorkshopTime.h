#pragma once

#include <QVariant>

namespace torvel {

// Time arithmetic of the workshop records: wall-clock differences in hours,
// as the shop floor reads them off the clock (a daylight-saving change in
// between does not add or lose an hour).
namespace WorkshopTime {
// Hours from `from` to `to`; null when either is empty or invalid.
QVariant hoursBetween(const QVariant& from, const QVariant& to);
} // namespace WorkshopTime

} // namespace torvel
