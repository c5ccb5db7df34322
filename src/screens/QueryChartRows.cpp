/*
 * Turns each result row into one Pareto entry, named from its code and name fields.
 */
#include "QueryChartRows.h"

#include "widgets/QueryResultModel.h"

#include <QDateTime>

namespace torvel::QueryChartRows {

namespace {
double rowValue(const QueryResultModel& result, int row, const QueryChart& chart)
{
    const QVariant value = result.value(row, chart.valueField);
    if (chart.untilField.isEmpty()) {
        return value.toDouble();
    }
    // With untilField set, the value is the hours between two date-times: 08:00 to 10:30 is 9000
    // s, which gives 2.5.
    const QDateTime from = value.toDateTime();
    const QDateTime until = result.value(row, chart.untilField).toDateTime();
    if (!from.isValid() || !until.isValid()) {
        return 0;
    }
    return double(from.secsTo(until)) / 3600.0;
}
} // namespace

QList<ParetoEntry> categories(const QueryResultModel& result, const QueryChart& chart)
{
    QList<ParetoEntry> entries;
    for (int row = 0; row < result.rowCount(); ++row) {
        const QString code = result.value(row, chart.codeField).toString();
        const QString name = result.value(row, chart.nameField).toString();
        // Code "M1" with name "Press" gives "M1 Press"; an empty name leaves "M1".
        const QString category = name.isEmpty() ? code : code + QLatin1Char(' ') + name;
        entries.append(ParetoEntry{category, rowValue(result, row, chart)});
    }
    return entries;
}

} // namespace torvel::QueryChartRows
