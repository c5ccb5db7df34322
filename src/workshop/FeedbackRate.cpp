/*
 * Computes a feedback record's hours per unit from its start, end, downtime and quantity values,
 * and writes the result into the record's Rate column through the cursor.
 */
#include "FeedbackRate.h"

#include "WorkshopTime.h"

#include "dataset/TableCursor.h"

namespace torvel {

double FeedbackRate::hoursPerUnit(const QVariant& startTime, const QVariant& endTime, const QVariant& downtimes,
                                  const QVariant& quantity)
{
    const double units = quantity.isNull() ? 0.0 : quantity.toDouble();
    // The negated test also returns 0 when the quantity is NaN. Example: if hoursBetween gives 8
    // hours, downtimes are 2 and the quantity is 3, the rate is (8 - 2) / 3 = 2.
    if (!(units > 0.0)) {
        return 0.0;
    }
    const QVariant worked = WorkshopTime::hoursBetween(startTime, endTime);
    if (worked.isNull()) {
        return 0.0;
    }
    const double lost = downtimes.isNull() ? 0.0 : downtimes.toDouble();
    return (worked.toDouble() - lost) / units;
}

void FeedbackRate::apply(TableCursor& feedback)
{
    feedback.setValue(u"Rate", hoursPerUnit(feedback.value(u"StartTime"), feedback.value(u"EndTime"),
                                            feedback.value(u"Downtimes"), feedback.value(u"Quantity")));
}

} // namespace torvel
