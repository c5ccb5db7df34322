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
    feedback.beforePost.add([&feedback] { FeedbackRate::apply(feedback); });
    CascadingDelete::bind(module.deleteQuery(), feedback, Cascades::feedbackDetails());

    TableCursor& downtimes = *data.FeedbackDowntimeTable;
    downtimes.calcFields.add([&downtimes] { DowntimeDuration::calculate(downtimes); });
    // Rows read before the handler was bound get their Duration now.
    if (downtimes.isActive()) {
        downtimes.refresh();
    }
    downtimes.afterPost.add(DowntimeTotals(module));
    // Removing a downtime re-totals as storing one does, so the record never
    // keeps a total of rows that are gone.
    downtimes.afterDelete.add(DowntimeTotals(module));
}

} // namespace torvel
