#pragma once

#include "reporting/ReportForm.h"

namespace torvel {

// The labor feedback report: the record ("FeedbackDataSet") with its
// downtimes, reworks/rejects and move transactions, each read with the
// record's RecordID.
class TLaborFeedbackReportForm : public ReportForm {
    Q_OBJECT
public:
    TLaborFeedbackReportForm(Connection& connection, const QString& language, QWidget* parent = nullptr);

    static QList<ReportQuery> queries();
};

} // namespace torvel
