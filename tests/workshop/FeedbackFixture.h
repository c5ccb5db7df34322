/*
 * Seeds a test module with one unit, one stock item, one breakdown, one defect, a number counter
 * row and two labor feedback records: 7, which has times and a quantity, and 8, which has only its
 * keys. It then binds the workshop handlers and gives tests the workshop data and its feedback and
 * downtime cursors. Tests may pass a permission level, "Insert/Delete" by default, and extra
 * INSERT statements, which run after the fixture's own rows.
 */
#pragma once

#include "support/ProductionFixture.h"

#include "data/WorkshopData.h"
#include "workshop/WorkshopHandlers.h"

namespace torvel::test {

inline QStringList feedbackFixtureRows()
{
    return {
        "INSERT INTO dbo.NumberCounter (ProductionWorkOrderID, ProductionLaborFeedbackID) VALUES (100, 500)",
        "INSERT INTO dbo.InventoryUnitOfMeasurement (UnitCode, UnitName) VALUES ('PCS', 'Pieces')",
        "INSERT INTO dbo.Inventory (StockCode, InventoryName, UnitCode) VALUES ('P-100', 'Gear housing', 'PCS')",
        "INSERT INTO dbo.ProductionBreakdown (BreakdownCode, BreakdownName) VALUES ('JAM', 'Material jam')",
        "INSERT INTO dbo.InspectionDefect (FailureCode, FailureDescription) VALUES ('SCR', 'Scratched')",
        "INSERT INTO dbo.ProductionLaborFeedback (RecordID, ReceiptNo, StartTime, EndTime, Quantity) "
        "VALUES (7, 7, '2024-03-04 08:00:00', '2024-03-04 12:00:00', 4)",
        "INSERT INTO dbo.ProductionLaborFeedback (RecordID, ReceiptNo) VALUES (8, 8)",
    };
}

struct FeedbackFixture : ModuleFixture {
    // The extra rows are appended after feedbackFixtureRows(), so they can refer to the unit,
    // stock item, breakdown and defect seeded here.
    explicit FeedbackFixture(const QString& level = QStringLiteral("Insert/Delete"), const QStringList& extraRows = {})
        : ModuleFixture(feedbackFixtureRows() + extraRows, level)
    {
        // This runs in the body, after ModuleFixture has built the module from the seeded rows, so
        // the handlers attach to a module whose data already exists.
        WorkshopHandlers::bind(*module);
    }

    // The three accessors return references into the module and do not copy, so anything done
    // through feedback() or downtimes() acts on the module's own cursors.
    WorkshopData& data() { return module->workshop(); }
    TableCursor& feedback() { return *data().FeedbackTable; }
    TableCursor& downtimes() { return *data().FeedbackDowntimeTable; }
};

// Parses ISO 8601 text such as "2024-03-04T08:00:00"; Qt returns an invalid QDateTime when the
// text does not parse.
inline QDateTime at(const QString& text) { return QDateTime::fromString(text, Qt::ISODate); }

} // namespace torvel::test
