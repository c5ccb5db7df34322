#pragma once

#include <QList>
#include <QString>

namespace torvel {

// The figures of a Pareto chart: values summed per category, the categories
// in descending order of their sums, each with the running share of the total.
struct ParetoBar {
    QString category;
    double value = 0;
    double cumulativePercent = 0;
};

struct ParetoEntry {
    QString category;
    double value = 0;
};

namespace ParetoFigures {
// Ties keep the order the categories first appeared in.
QList<ParetoBar> bars(const QList<ParetoEntry>& entries);
// The share at which the chart draws its mark.
constexpr double MarkPercent = 80.0;
} // namespace ParetoFigures

} // namespace torvel
