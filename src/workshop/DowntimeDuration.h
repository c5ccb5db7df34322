#pragma once

#include <QVariant>

namespace torvel {

class TableCursor;

// The Duration of a downtime row: hours from going down to starting up.
class DowntimeDuration {
public:
    // 0 when either moment is missing (not a figure counted from the zero date).
    static double hours(const QVariant& downTime, const QVariant& startup);
    // The calculate-fields step of the downtime cursor.
    static void calculate(TableCursor& downtimes);
};

} // namespace torvel
