#include "FeedbackDetailRows.h"

#include "data/ProductionDataModule.h"
#include "data/WorkshopData.h"
#include "lookups/LookupCalls.h"

#include <QDateTime>

namespace torvel {

namespace {
// Inserts a row linked to the current feedback record; false when refused.
bool startRow(TableCursor& rows, const TableCursor& feedback)
{
    if (!rows.insert()) {
        return false;
    }
    rows.setValue(u"RecordID", feedback.value(u"RecordID"));
    return true;
}

// Writes a dialog's answer into the new row. A dialog that could not open
// its data (the error has been shown) stops the step: the row is dropped.
bool fillFromDialog(TableCursor& rows, QStringView field, const Lookups::Code& code)
{
    if (!code) {
        rows.cancel();
        return false;
    }
    rows.setValue(field, *code);
    return true;
}

QDateTime now()
{
    // Whole seconds: what the grid shows is what is stored.
    QDateTime moment = QDateTime::currentDateTime();
    moment.setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second()));
    return moment;
}
} // namespace

bool FeedbackDetailRows::addMove()
{
    WorkshopData& data = m_module.workshop();
    TableCursor& moves = *data.FeedbackMoveTransactionTable;
    if (!startRow(moves, *data.FeedbackTable)) {
        return false;
    }
    moves.setValue(u"MoveDate", now());
    if (!fillFromDialog(moves, u"StockCode", Lookups::partLookup(m_owner, m_module))) {
        return false;
    }
    moves.setValue(u"ReceiptNo", 0);
    return true;
}

bool FeedbackDetailRows::addDefect()
{
    WorkshopData& data = m_module.workshop();
    TableCursor& defects = *data.FeedbackDefectTable;
    if (!startRow(defects, *data.FeedbackTable)) {
        return false;
    }
    return fillFromDialog(defects, u"DefectCode", Lookups::defectLookup(m_owner, m_module))
           && fillFromDialog(defects, u"StockCode", Lookups::partLookup(m_owner, m_module));
}

bool FeedbackDetailRows::addDowntime()
{
    WorkshopData& data = m_module.workshop();
    TableCursor& downtimes = *data.FeedbackDowntimeTable;
    if (!startRow(downtimes, *data.FeedbackTable)) {
        return false;
    }
    // Down and up at the same moment: a new downtime starts with duration 0.
    const QDateTime moment = now();
    downtimes.setValue(u"Startup", moment);
    downtimes.setValue(u"DownTime", moment);
    return fillFromDialog(downtimes, u"BreakdownCode", Lookups::breakdownCodeLookup(m_owner, m_module));
}

} // namespace torvel
