/*
 * Draws the next ProductionLaborFeedbackID counter value into the current feedback record's
 * RecordID and copies that field into ReceiptNo.
 */
#include "FeedbackNumbering.h"

#include "access/RecordCounter.h"
#include "data/ProductionDataModule.h"
#include "data/WorkshopData.h"

namespace torvel {

void FeedbackNumbering::operator()() const
{
    const int number = RecordCounter::draw(m_module.productionDatabase(), CounterColumn::ProductionLaborFeedbackID);
    TableCursor& feedback = *m_module.workshop().FeedbackTable;
    feedback.setValue(u"RecordID", number);
    feedback.setValue(u"ReceiptNo", feedback.value(u"RecordID"));
}

} // namespace torvel
