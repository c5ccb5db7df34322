#pragma once

#include <QVariant>

namespace torvel {

class TableCursor;

// The time per unit of a feedback record, in hours: the working time between
// start and end less the downtimes, divided by the quantity. Applied before
// every post of the record and whenever its downtime total changes.
class FeedbackRate {
public:
    // 0 when the quantity is not above 0, and 0 when the start or the end
    // time is missing (a figure from an empty time would be meaningless).
    static double hoursPerUnit(const QVariant& startTime, const QVariant& endTime, const QVariant& downtimes,
                               const QVariant& quantity);
    // Writes Rate of the cursor's pending record from its own values.
    static void apply(TableCursor& feedback);
};

} // namespace torvel
