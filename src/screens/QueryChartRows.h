#pragma once

#include "QueryDefinition.h"

#include "reporting/ParetoFigures.h"

namespace torvel {

class QueryResultModel;

// The rows of a query result as the entries of its Pareto chart: one per
// row, its category "code name", its value the chart's field or the hours
// between its two date-times (a row missing either counts nothing).
namespace QueryChartRows {
QList<ParetoEntry> categories(const QueryResultModel& result, const QueryChart& chart);
}

} // namespace torvel
