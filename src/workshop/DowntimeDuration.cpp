/*
 * Computes a downtime row's Duration in hours from its DownTime and Startup, and gives 0 when
 * WorkshopTime returns no figure.
 */
#include "DowntimeDuration.h"

#include "WorkshopTime.h"

#include "dataset/TableCursor.h"

namespace torvel {

double DowntimeDuration::hours(const QVariant& downTime, const QVariant& startup)
{
    const QVariant duration = WorkshopTime::hoursBetween(downTime, startup);
    return duration.isNull() ? 0.0 : duration.toDouble();
}

void DowntimeDuration::calculate(TableCursor& downtimes)
{
    downtimes.setValue(u"Duration", hours(downtimes.value(u"DownTime"), downtimes.value(u"Startup")));
}

} // namespace torvel
