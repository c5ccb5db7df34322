/*
 * Sums entries per category, sorts the sums in descending order and gives each bar its running
 * share of the grand total.
 */
#include "ParetoFigures.h"

#include <QHash>
#include <algorithm>

namespace torvel::ParetoFigures {

QList<ParetoBar> bars(const QList<ParetoEntry>& entries)
{
    QList<ParetoBar> sums;
    QHash<QString, qsizetype> index;
    double total = 0;
    for (const ParetoEntry& entry : entries) {
        const auto it = index.constFind(entry.category);
        if (it == index.constEnd()) {
            // The hash maps a category to its slot in sums, so its first appearance fixes its
            // position before the stable sort.
            index.insert(entry.category, sums.size());
            sums.append(ParetoBar{entry.category, entry.value, 0});
        } else {
            sums[*it].value += entry.value;
        }
        total += entry.value;
    }
    std::stable_sort(sums.begin(), sums.end(), [](const ParetoBar& a, const ParetoBar& b) { return a.value > b.value; });
    double running = 0;
    for (ParetoBar& bar : sums) {
        running += bar.value;
        // E.g. sums 50, 30 and 20 of 100 give 50, 80 and 100. A total of zero gives 0 for every
        // bar.
        bar.cumulativePercent = total > 0 ? running * 100.0 / total : 0;
    }
    return sums;
}

} // namespace torvel::ParetoFigures
