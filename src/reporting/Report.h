#pragma once

#include "ReportDataSet.h"
#include "ReportLayout.h"
#include "ReportPage.h"

#include <QHash>
#include <QList>

namespace torvel {

// A layout and the datasets it prints. prepare() lays the report out into
// pages in two passes, the first only to count them for [TotalPages].
class Report {
public:
    void setLayout(ReportLayout layout) { m_layout = std::move(layout); }
    const ReportLayout& layout() const { return m_layout; }
    void setDataSet(ReportDataSet dataset);
    const ReportDataSet* dataSet(const QString& name) const;

    QList<ReportPage> prepare() const;

private:
    ReportLayout m_layout;
    QHash<QString, ReportDataSet> m_datasets; // by name in lower case
};

} // namespace torvel
