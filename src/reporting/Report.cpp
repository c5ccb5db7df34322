/*
 * Keeps a layout and its datasets, and prepares pages by running BandLayouter twice over the same
 * layout and dataset pointers, passing the first run's page count to the second.
 */
#include "Report.h"

#include "BandLayouter.h"

namespace torvel {

void Report::setDataSet(ReportDataSet dataset)
{
    // Names that differ only in letter case share one key, so the later dataset replaces the
    // earlier one.
    const QString key = dataset.name().toLower();
    m_datasets.insert(key, std::move(dataset));
}

const ReportDataSet* Report::dataSet(const QString& name) const
{
    const auto found = m_datasets.constFind(name.toLower());
    return found == m_datasets.constEnd() ? nullptr : &*found;
}

QList<ReportPage> Report::prepare() const
{
    QHash<QString, const ReportDataSet*> datasets;
    for (auto it = m_datasets.cbegin(); it != m_datasets.cend(); ++it) {
        datasets.insert(it.value().name(), &it.value());
    }
    // The first run gets 0 as its third argument, and only the number of pages it returns is kept.
    const int counted = int(BandLayouter(m_layout, datasets, 0).run().size());
    return BandLayouter(m_layout, datasets, counted).run();
}

} // namespace torvel
