#pragma once

#include "dataset/DataSource.h"
#include "dataset/TableCursor.h"

#include <QObject>

namespace torvel {

class ProductionDataModule;

// The data module's cursors for labor feedback records, their details and flexible fields.
// Members are named as the screens and the guard table know them.
class WorkshopData : public QObject {
    Q_OBJECT
public:
    explicit WorkshopData(ProductionDataModule& module);
    void open();

    // The feedback records, browsed in RecordID order through a window of rows.
    TableCursor* FeedbackTable = nullptr;
    DataSource* FeedbackDS = nullptr;
    // The three detail lists of the current feedback record (linked on RecordID).
    TableCursor* FeedbackMoveTransactionTable = nullptr;
    DataSource* FeedbackMoveTransactionDS = nullptr;
    TableCursor* FeedbackDefectTable = nullptr;
    DataSource* FeedbackDefectDS = nullptr;
    TableCursor* FeedbackDowntimeTable = nullptr;
    DataSource* FeedbackDowntimeDS = nullptr;
    // The twelve titles (first row of the table, linked to nothing) and the
    // values row of the current feedback record.
    TableCursor* FBFlexLabelTable = nullptr;
    DataSource* FBFlexLabelDS = nullptr;
    TableCursor* FBFlexFieldsTable = nullptr;
    DataSource* FBFlexFieldsDS = nullptr;

private:
    void createFeedback();
    void createMoves();
    void createDefects();
    void createDowntimes();
    void createFlexibleFields();
    TableCursor* createDetail(const QString& table);
    // Adds InventoryName, UnitCode and UnitName of the row's StockCode.
    void addPartLookups(TableCursor& cursor, int inventoryNameSize, int unitCodeSize);
    void registerPair(const QString& cursorName, TableCursor* cursor, const QString& sourceName, DataSource*& source);

    ProductionDataModule& m_module;
};

} // namespace torvel
