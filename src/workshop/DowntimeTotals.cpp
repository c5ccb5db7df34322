#include "DowntimeTotals.h"

#include "DowntimeDuration.h"
#include "FeedbackRate.h"

#include "data/ProductionDataModule.h"
#include "data/WorkshopData.h"
#include "dataset/FieldValues.h"
#include "dataset/Query.h"

namespace torvel {

namespace {
const QStringList StoredDowntimes = {
    QStringLiteral("SELECT DownTime, Startup FROM dbo.ProductionLaborFeedbackDowntime"),
    QStringLiteral("WHERE (RecordID = :RecordID)"),
};
const QStringList StoredFeedback = {
    QStringLiteral("SELECT StartTime, EndTime, Quantity FROM dbo.ProductionLaborFeedback"),
    QStringLiteral("WHERE (RecordID = :RecordID)"),
};
const QStringList StoreFigures = {
    QStringLiteral("UPDATE dbo.ProductionLaborFeedback SET Downtimes = :Downtimes, Rate = :Rate"),
    QStringLiteral("WHERE (RecordID = :RecordID)"),
};
} // namespace

std::optional<double> DowntimeTotals::storedTotal(Connection& connection, const QVariant& recordId)
{
    Query rows(connection);
    rows.setLines(StoredDowntimes);
    rows.bind(QStringLiteral(":RecordID"), recordId);
    rows.open();
    std::optional<double> total;
    while (rows.next()) {
        total = total.value_or(0.0)
                + DowntimeDuration::hours(rows.value(u"DownTime", FieldType::DateTime),
                                          rows.value(u"Startup", FieldType::DateTime));
    }
    return total;
}

void DowntimeTotals::store(Connection& connection, const QVariant& recordId)
{
    if (recordId.isNull()) {
        return;
    }
    // The record is held first: a post of it elsewhere waits for these
    // figures, or is refused as changed once they are written.
    Query record(connection);
    record.setLines(StoredFeedback);
    record.addLine(connection.dialect().rowLockClause(SqlDialect::RowLock::Update));
    record.bind(QStringLiteral(":RecordID"), recordId);
    record.open();
    if (!record.next()) {
        return;
    }
    const QVariant startTime = record.value(u"StartTime", FieldType::DateTime);
    const QVariant endTime = record.value(u"EndTime", FieldType::DateTime);
    const QVariant quantity = record.value(u"Quantity");
    record.close();
    const double total = storedTotal(connection, recordId).value_or(0.0);
    Query update(connection);
    update.setLines(StoreFigures);
    update.bind(QStringLiteral(":Downtimes"), total);
    update.bind(QStringLiteral(":Rate"), FeedbackRate::hoursPerUnit(startTime, endTime, total, quantity));
    update.bind(QStringLiteral(":RecordID"), recordId);
    update.exec();
}

void DowntimeTotals::apply(ProductionDataModule& module)
{
    TableCursor& feedback = *module.workshop().FeedbackTable;
    const QVariant recordId = feedback.value(u"RecordID");
    // A total the user typed in this edit stands; so does the stored one of
    // a record without downtime rows.
    const bool typed = !FieldValues::same(feedback.value(u"Downtimes"), feedback.oldValue(u"Downtimes"));
    if (!recordId.isNull() && !typed) {
        const std::optional<double> total = storedTotal(module.productionDatabase(), recordId);
        if (total && !FieldValues::same(feedback.value(u"Downtimes"), *total)) {
            feedback.setValue(u"Downtimes", *total);
        }
    }
    FeedbackRate::apply(feedback);
}

void DowntimeTotals::follow(ProductionDataModule& module)
{
    TableCursor& feedback = *module.workshop().FeedbackTable;
    switch (feedback.state()) {
    case TableCursor::State::Browse:
        feedback.discardChanges();   // nothing pending: shows the stored figures
        break;
    case TableCursor::State::Edit:
        // The stored figures become what the edit started from, so the
        // user's own post is not refused for them.
        feedback.reloadKeepingChanges();
        break;
    case TableCursor::State::Insert:
        // Not stored yet: its post computes the figures from the stored rows.
        apply(module);
        break;
    case TableCursor::State::Inactive:
        break;
    }
}

} // namespace torvel
