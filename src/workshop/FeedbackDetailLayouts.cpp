/*
 * Builds the grid layouts for the move, defect and downtime tabs. Each layout lists its columns
 * and pairs every drop-down name column with a lookup over a LookupTables cursor. It also names
 * the field that is sorted first and sets the add button's step to the matching FeedbackDetailRows
 * method.
 */
#include "FeedbackDetailLayouts.h"

#include "FeedbackDetailRows.h"

#include "data/LookupTables.h"

namespace torvel::FeedbackDetailLayouts {

namespace {
using Column = GridSourceModel::Column;

// A plain column has no key field. It keeps the default alignment unless the caller gives one, as
// the Quantity columns do with Qt::AlignCenter.
Column text(const char* field, const QString& caption, Qt::Alignment alignment = {})
{
    return Column{QString::fromLatin1(field), caption, {}, alignment};
}

// A drop-down column shows a name and carries the key field it edits. For example, InventoryName
// edits StockCode.
Column dropDown(const char* field, const QString& caption, const char* keyField)
{
    return Column{QString::fromLatin1(field), caption, QString::fromLatin1(keyField), {}};
}

// Ties a shown name field to its key field and to a lookup built from the cursor's own code and
// name fields. Those cursor field names may differ from the grid's, as FailureCode does for the
// defect lookup.
FeedbackDetailTab::LookupColumn names(const char* shown, const char* keyField, TableCursor& table,
                                      const char* codeField, const char* nameField)
{
    return {QString::fromLatin1(shown),
            {QString::fromLatin1(keyField),
             GridLookupColumn::fromCursor(table, QString::fromLatin1(codeField), QString::fromLatin1(nameField))}};
}
} // namespace

FeedbackDetailTab::Layout moves(LookupTables& lookups, FeedbackDetailRows& rows)
{
    FeedbackDetailTab::Layout layout;
    layout.name = QStringLiteral("Move");
    layout.columns = {text("MoveDate", QStringLiteral("Date Time")),
                      text("StockCode", QStringLiteral("Stock Code")),
                      dropDown("InventoryName", QStringLiteral("Inventory Name"), "StockCode"),
                      text("TransactionType", QStringLiteral("Transaction Type")),
                      dropDown("WorkCenterName", QStringLiteral("Location"), "WorkCenterCode"),
                      text("Quantity", QStringLiteral("Quantity"), Qt::AlignCenter),
                      text("UnitName", QStringLiteral("Unit of Mea.")),
                      text("ReceiptNo", QStringLiteral("Receipt No")),
                      text("Explanation", QStringLiteral("Note"))};
    // Moves have two drop-downs, parts and work centers. Each names entry repeats the shown field
    // and key field of a dropDown column above, so a renamed column must be renamed in both
    // places.
    layout.lookups = {
        names("InventoryName", "StockCode", lookups[LookupTable::Part], "StockCode", "InventoryName"),
        names("WorkCenterName", "WorkCenterCode", lookups[LookupTable::WorkCenter], "WorkCenterCode",
              "WorkCenterName")};
    layout.sortField = QStringLiteral("MoveDate");
    // The step captures rows by reference, so the FeedbackDetailRows object must outlive any tab
    // that runs this step.
    layout.addRow = [&rows] { return rows.addMove(); };
    return layout;
}

FeedbackDetailTab::Layout defects(LookupTables& lookups, FeedbackDetailRows& rows)
{
    FeedbackDetailTab::Layout layout;
    layout.name = QStringLiteral("Defect");
    layout.columns = {text("DefectCode", QStringLiteral("Defect Code")),
                      dropDown("DefectDescription", QStringLiteral("Defect Description"), "DefectCode"),
                      text("StockCode", QStringLiteral("Stock Code")),
                      dropDown("InventoryName", QStringLiteral("Inventory Name"), "StockCode"),
                      text("Quantity", QStringLiteral("Quantity"), Qt::AlignCenter),
                      text("UnitName", QStringLiteral("Unit of Mea.")),
                      text("Type", QStringLiteral("Type"))};
    // For the grid's DefectCode, the defect lookup reads FailureCode and FailureDescription from
    // the Defect table. The part lookup is the same one the moves tab uses.
    layout.lookups = {
        names("DefectDescription", "DefectCode", lookups[LookupTable::Defect], "FailureCode", "FailureDescription"),
        names("InventoryName", "StockCode", lookups[LookupTable::Part], "StockCode", "InventoryName")};
    layout.sortField = QStringLiteral("DefectCode");
    layout.addRow = [&rows] { return rows.addDefect(); };
    return layout;
}

FeedbackDetailTab::Layout downtimes(LookupTables& lookups, FeedbackDetailRows& rows)
{
    FeedbackDetailTab::Layout layout;
    layout.name = QStringLiteral("Downtime");
    // Duration is an ordinary column. DowntimeDuration::calculate fills it from DownTime and
    // Startup, and a new row starts at 0 because both moments are set alike.
    layout.columns = {text("DownTime", QStringLiteral("Down Date Time")),
                      text("Startup", QStringLiteral("Start Date Time")),
                      text("Duration", QStringLiteral("Duration")),
                      text("BreakdownCode", QStringLiteral("Breakdown Code")),
                      dropDown("BreakdownName", QStringLiteral("Breakdown Description"), "BreakdownCode"),
                      text("Explanation", QStringLiteral("Explanation"))};
    layout.lookups = {names("BreakdownName", "BreakdownCode", lookups[LookupTable::Breakdown], "BreakdownCode",
                            "BreakdownName")};
    // The tab sorts this field descending, so the most recent downtime comes first.
    layout.sortField = QStringLiteral("DownTime");
    layout.addRow = [&rows] { return rows.addDowntime(); };
    return layout;
}

} // namespace torvel::FeedbackDetailLayouts
