/*
 * Deletes the current feedback record's rows from four detail tables. It reuses the module's
 * single delete statement and gives it new text for each table in turn.
 */
#include "FeedbackDetailCascade.h"

#include "data/ProductionDataModule.h"
#include "data/WorkshopData.h"

namespace torvel {

namespace {
const char* const DetailTables[] = {
    "dbo.ProductionLaborFeedbackMove",
    "dbo.ProductionLaborFeedbackDefect",
    "dbo.ProductionLaborFeedbackDowntime",
    "dbo.ProductionLaborFeedbackFlexible",
};
} // namespace

void FeedbackDetailCascade::operator()() const
{
    const QVariant recordId = m_module.workshop().FeedbackTable->value(u"RecordID");
    Query& statement = m_module.deleteQuery();
    for (const char* table : DetailTables) {
        statement.setLines({QStringLiteral("DELETE FROM %1 ").arg(QLatin1String(table)),
                            QStringLiteral("WHERE (RecordID = :RecordID)")});
        // The statement is bound again on every pass, after its text has been replaced for the
        // next table.
        statement.bind(QStringLiteral(":RecordID"), recordId);
        statement.exec();
    }
}

} // namespace torvel
