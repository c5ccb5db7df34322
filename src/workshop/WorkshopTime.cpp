/*
 * Computes hour differences from the date and time fields alone. wallClock relabels each value as
 * UTC without changing its date or time, so msecsTo sees no change of offset in between.
 */
#include "WorkshopTime.h"

#include <QDateTime>

namespace torvel::WorkshopTime {

namespace {
QDateTime wallClock(const QVariant& value)
{
    const QDateTime dateTime = value.toDateTime();
    if (value.isNull() || !dateTime.isValid()) {
        return {};
    }
    return QDateTime(dateTime.date(), dateTime.time(), Qt::UTC);
}
} // namespace

QVariant hoursBetween(const QVariant& from, const QVariant& to)
{
    const QDateTime start = wallClock(from);
    const QDateTime end = wallClock(to);
    if (!start.isValid() || !end.isValid()) {
        return {};
    }
    // There are 3,600,000 ms per hour: 08:00 to 09:30 gives 1.5, and an end before the start gives
    // a negative value.
    return double(start.msecsTo(end)) / 3'600'000.0;
}

} // namespace torvel::WorkshopTime
