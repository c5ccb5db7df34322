#include "WorkshopHandlers.h"

#include "DowntimeDuration.h"
#include "DowntimeTotals.h"
#include "FeedbackNumbering.h"
#include "FeedbackRate.h"

#include "data/Cascades.h"
#include "data/CascadingDelete.h"
#include "data/ProductionDataModule.h"
#include "data/WorkshopData.h"

namespace torvel {

void WorkshopHandlers::bind(ProductionDataModule& module)
{
    WorkshopData& data = module.workshop();
    TableCursor& feedback = *data.FeedbackTable;
    feedback.afterInsert.add(FeedbackNumbering(module));
    // The figures come from the downtime rows as stored, never from a
    // total computed earlier in this workstation's pending edit.
    feedback.beforePost.add([&module] { DowntimeTotals::apply(module); });
    CascadingDelete::bind(module.deleteQuery(), feedback, Cascades::feedbackDetails());

    TableCursor& downtimes = *data.FeedbackDowntimeTable;
    downtimes.calcFields.add([&downtimes] { DowntimeDuration::calculate(downtimes); });
    // Rows read before the handler was bound get their Duration now.
    if (downtimes.isActive()) {
        downtimes.refresh();
    }
    // Storing or removing a downtime writes the record's figures in the same
    // transaction, so no order of posts and cancels on two workstations
    // leaves them out of step with the rows.
    downtimes.afterWrite.add([&downtimes] {
        DowntimeTotals::store(downtimes.connection(), downtimes.value(u"RecordID"));
    });
    downtimes.afterPost.add([&module] { DowntimeTotals::follow(module); });
    downtimes.afterDelete.add([&module] { DowntimeTotals::follow(module); });
}

} // namespace torvel
