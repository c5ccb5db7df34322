#include "DowntimeTotals.h"

#include "DowntimeDuration.h"
#include "FeedbackRate.h"

#include "data/ProductionDataModule.h"
#include "data/WorkshopData.h"

namespace torvel {

namespace {
void writeTotal(TableCursor& feedback, double total)
{
    feedback.setValue(u"Downtimes", total);
    FeedbackRate::apply(feedback);
}
} // namespace

double DowntimeTotals::sum(ProductionDataModule& module)
{
    const TableCursor& downtimes = *module.workshop().FeedbackDowntimeTable;
    double total = 0.0;
    for (int row = 0; row < downtimes.rowCount(); ++row) {
        total += DowntimeDuration::hours(downtimes.valueAt(row, u"DownTime"), downtimes.valueAt(row, u"Startup"));
    }
    return total;
}

void DowntimeTotals::operator()() const
{
    TableCursor& feedback = *m_module.workshop().FeedbackTable;
    if (feedback.isEmpty() && !feedback.isEditing()) {
        return;
    }
    const double total = sum(m_module);
    if (feedback.isEditing()) {
        writeTotal(feedback, total);
        return;
    }
    // A refused edit (no right to change the record) leaves the old total.
    if (!feedback.edit()) {
        return;
    }
    writeTotal(feedback, total);
    feedback.post();
}

} // namespace torvel
