/*
 * Saves the working BOM table as a stored custom BOM. A code that is already in use is refused
 * first. Then, in one transaction on the header cursor's connection, one header row is inserted
 * and then one detail row for each working row, with CopiedFields copied over. The transaction is
 * committed only when every post succeeded. Otherwise abandon discards the open edits and reads
 * the header again.
 */
#include "CustomBomCopy.h"

#include "data/EngineeringData.h"
#include "dataset/Connection.h"
#include "dataset/DatabaseError.h"
#include "dataset/Query.h"
#include "dataset/TableCursor.h"

namespace torvel {

namespace {
// The node fields copied from the working table; Order is not among them.
const QStringList CopiedFields = {
    QStringLiteral("ID"),           QStringLiteral("PARENT"),          QStringLiteral("StockCode"),
    QStringLiteral("InventoryName"), QStringLiteral("ParentStockCode"), QStringLiteral("NAME"),
    QStringLiteral("Level"),        QStringLiteral("Quantity"),        QStringLiteral("UnitCode"),
    QStringLiteral("UnitName"),     QStringLiteral("QuantityExploded"), QStringLiteral("LeadTime"),
    QStringLiteral("LeadTimeCumulative"), QStringLiteral("CDATE"),     QStringLiteral("CBY"),
    QStringLiteral("WIDTH"),        QStringLiteral("HEIGHT"),          QStringLiteral("TYPE"),
    QStringLiteral("COLOR"),        QStringLiteral("IMAGE"),           QStringLiteral("IMAGEALIGN"),
    QStringLiteral("ALIGN"),
};
} // namespace

CustomBomCopy::CustomBomCopy(EngineeringData& data, TableCursor& workingTable) : m_data(data), m_working(workingTable)
{
}

bool CustomBomCopy::codeExists(const QString& code) const
{
    Query query(m_data.BOMTable->connection());
    query.setLines({QStringLiteral("SELECT COUNT(*) FROM dbo.ProductionBOM WHERE BOMCode = :Code")});
    query.bind(QStringLiteral(":Code"), code);
    query.open();
    // When the query returns no row, or a count of 0, the code counts as free.
    return query.next() && query.value(0).toInt() > 0;
}

CustomBomCopy::Result CustomBomCopy::save(const QString& code, const QString& description, const QString& stockCode)
{
    // An empty code skips the check, so it can never give Exists.
    if (!code.isEmpty() && codeExists(code)) {
        return Result::Exists;
    }
    // The result stays Refused unless write reports Saved, and only Saved reaches the commit.
    Result result = Result::Refused;
    try {
        Transaction transaction(m_data.BOMTable->connection());
        result = write(code, description, stockCode);
        if (result == Result::Saved) {
            transaction.commit();
        }
    } catch (const DatabaseError&) {
        // The open inserts are cancelled before the error is passed on, so neither cursor is left
        // mid-insert.
        abandon();
        throw;
    }
    if (result != Result::Saved) {
        abandon();
    }
    return result;
}

CustomBomCopy::Result CustomBomCopy::write(const QString& code, const QString& description, const QString& stockCode)
{
    TableCursor& header = *m_data.BOMTable;
    TableCursor& detail = *m_data.BOMDetailTable;
    if (!header.insert()) {
        return Result::Refused;
    }
    header.setValue(u"BOMCode", code);
    header.setValue(u"BOMDescription", description);
    header.setValue(u"StockCode", stockCode);
    if (!header.post()) {
        return Result::Refused;
    }
    // One detail row per working row. An empty working table stores only the header and still
    // returns Saved.
    for (int row = 0; row < m_working.rowCount(); ++row) {
        if (!detail.insert()) {
            return Result::Refused;
        }
        // BOMCode is not among CopiedFields. It is set here so that each detail row carries the
        // header's code.
        detail.setValue(u"BOMCode", code);
        for (const QString& field : CopiedFields) {
            detail.setValue(field, m_working.valueAt(row, field));
        }
        if (!detail.post()) {
            return Result::Refused;
        }
    }
    return Result::Saved;
}

void CustomBomCopy::abandon()
{
    // The rows the cursors posted were rolled back: read them again.
    m_data.BOMDetailTable->cancel();
    // Both cursors drop any insert still open; the refresh then rereads the header rows.
    m_data.BOMTable->cancel();
    m_data.BOMTable->refresh();
}

} // namespace torvel
