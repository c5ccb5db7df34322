#pragma once

#include "reporting/ReportForm.h"

namespace torvel {

// The work order traveler: the work order (frReceipt), its routing
// (frRoutingDetail) and its picking list (frPickListDetail), each read with
// the work order's RecordID.
class TProductionWorkorderReportForm : public ReportForm {
    Q_OBJECT
public:
    TProductionWorkorderReportForm(Connection& connection, const QString& language, QWidget* parent = nullptr);

    static QList<ReportQuery> queries();
};

} // namespace torvel
