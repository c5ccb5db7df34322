/*
 * Builds the labor feedback cursor and the cursors that hang off it: move transactions, defects,
 * downtimes and flexible field values, each a detail joined on RecordID, plus a flexible field
 * label cursor that has no master. Each cursor gets lookup fields for the names of its codes and
 * is published with its data source through registerPair(). The constructor creates the feedback
 * cursor first because createDetail() dereferences FeedbackTable, and open() opens it before its
 * details.
 */
#include "WorkshopData.h"

#include "CursorSetup.h"
#include "ProductionDataModule.h"
#include "TableColumns.h"

namespace torvel {

WorkshopData::WorkshopData(ProductionDataModule& module) : QObject(&module), m_module(module)
{
    // Must stay first: every later create step builds a detail of FeedbackTable.
    createFeedback();
    createMoves();
    createDefects();
    createDowntimes();
    createFlexibleFields();
}

void WorkshopData::registerPair(const QString& cursorName, TableCursor* cursor, const QString& sourceName,
                                DataSource*& source)
{
    // The data source returned by publish() is written into the member passed by reference, so
    // each caller fills its own DS member in one call.
    source = CursorSetup::publish(m_module, cursorName, cursor, sourceName, this);
}

void WorkshopData::addPartLookups(TableCursor& cursor, int inventoryNameSize, int unitCodeSize)
{
    LookupTables& lookups = m_module.lookups();
    // Shows the part name by matching the cursor's StockCode to StockCode in the Part lookup.
    cursor.addLookupField(QStringLiteral("InventoryName"), inventoryNameSize, QStringLiteral("StockCode"),
                          lookups[LookupTable::Part], QStringLiteral("StockCode"), QStringLiteral("InventoryName"));
    // unitCodeSize is passed on as the size of the unit lookup fields.
    CursorSetup::addUnitLookups(cursor, lookups, unitCodeSize);
}

void WorkshopData::createFeedback()
{
    LookupTables& lookups = m_module.lookups();
    FeedbackTable = makeTableCursor(m_module.productionDatabase(), QStringLiteral("dbo.ProductionLaborFeedback"), this);
    // Downtimes shows two decimals and Rate four, both with thousands separators and a trailing
    // space.
    FeedbackTable->field(u"Downtimes").setDisplayFormat(QStringLiteral("###,###,##0.00 "));
    FeedbackTable->field(u"Rate").setDisplayFormat(QStringLiteral("###,###,##0.0000 "));
    // Windowed in RecordID order like the work orders, so the feedback list is read a part at a
    // time.
    FeedbackTable->setWindowed(true);
    FeedbackTable->setOrder({QStringLiteral("RecordID")});
    FeedbackTable->addLookupField(QStringLiteral("ProductName"), 100, QStringLiteral("StockCode"),
                                  lookups[LookupTable::Part], QStringLiteral("StockCode"),
                                  QStringLiteral("InventoryName"));
    FeedbackTable->addLookupField(QStringLiteral("OperationName"), 100, QStringLiteral("OperationCode"),
                                  lookups[LookupTable::Operation], QStringLiteral("StandardOperationCode"),
                                  QStringLiteral("StandardOperationName"));
    // The feedback's EmployeeCode is matched to EmployeeNo in the Employee lookup to show
    // FullName, at size 50.
    FeedbackTable->addLookupField(QStringLiteral("EmployeeName"), 50, QStringLiteral("EmployeeCode"),
                                  lookups[LookupTable::Employee], QStringLiteral("EmployeeNo"),
                                  QStringLiteral("FullName"));
    FeedbackTable->addLookupField(QStringLiteral("WorkCenterName"), 80, QStringLiteral("WorkCenterCode"),
                                  lookups[LookupTable::WorkCenter], QStringLiteral("WorkCenterCode"),
                                  QStringLiteral("WorkCenterName"));
    // A machine is an equipment row: MachineCode is matched to EquipmentCode and its Description
    // is shown.
    FeedbackTable->addLookupField(QStringLiteral("MachineName"), 100, QStringLiteral("MachineCode"),
                                  lookups[LookupTable::Equipment], QStringLiteral("EquipmentCode"),
                                  QStringLiteral("Description"));
    // FeedbackTypeID is matched to the lookup's ID column to show the FeedbackType text.
    FeedbackTable->addLookupField(QStringLiteral("FeedbackTypeName"), 100, QStringLiteral("FeedbackTypeID"),
                                  lookups[LookupTable::FeedbackType], QStringLiteral("ID"),
                                  QStringLiteral("FeedbackType"));
    // The feedback cursor's unit lookups use size 30, while the move and defect details pass 10.
    CursorSetup::addUnitLookups(*FeedbackTable, lookups, 30);
    registerPair(QStringLiteral("FeedbackTable"), FeedbackTable, QStringLiteral("FeedbackDS"), FeedbackDS);
}

TableCursor* WorkshopData::createDetail(const QString& table)
{
    // The master's RecordID is joined to the detail's own RecordID, and RecordID is the only order
    // column, so each detail holds the rows that carry the current feedback's RecordID.
    return CursorSetup::makeDetailCursor(m_module.productionDatabase(), table, *FeedbackTable,
                                         {QStringLiteral("RecordID")}, {QStringLiteral("RecordID")},
                                         {QStringLiteral("RecordID")}, this);
}

void WorkshopData::createMoves()
{
    FeedbackMoveTransactionTable = createDetail(QStringLiteral("dbo.ProductionLaborFeedbackMove"));
    // Moves show the part's InventoryName at size 100 and unit fields at size 10.
    addPartLookups(*FeedbackMoveTransactionTable, 100, 10);
    // Added after the part lookups, so this work center name field comes after the InventoryName
    // and unit fields.
    FeedbackMoveTransactionTable->addLookupField(
        QStringLiteral("WorkCenterName"), 100, QStringLiteral("WorkCenterCode"),
        m_module.lookups()[LookupTable::WorkCenter], QStringLiteral("WorkCenterCode"),
        QStringLiteral("WorkCenterName"));
    registerPair(QStringLiteral("FeedbackMoveTransactionTable"), FeedbackMoveTransactionTable,
                 QStringLiteral("FeedbackMoveTransactionDS"), FeedbackMoveTransactionDS);
}

void WorkshopData::createDefects()
{
    FeedbackDefectTable = createDetail(QStringLiteral("dbo.ProductionLaborFeedbackDefect"));
    addPartLookups(*FeedbackDefectTable, 100, 10);
    // The defect row's DefectCode is matched to FailureCode in the Defect lookup to show
    // FailureDescription.
    FeedbackDefectTable->addLookupField(QStringLiteral("DefectDescription"), 100, QStringLiteral("DefectCode"),
                                        m_module.lookups()[LookupTable::Defect], QStringLiteral("FailureCode"),
                                        QStringLiteral("FailureDescription"));
    registerPair(QStringLiteral("FeedbackDefectTable"), FeedbackDefectTable, QStringLiteral("FeedbackDefectDS"),
                 FeedbackDefectDS);
}

void WorkshopData::createDowntimes()
{
    FeedbackDowntimeTable = createDetail(QStringLiteral("dbo.ProductionLaborFeedbackDowntime"));
    // BreakdownCode is matched to the same column name in the Breakdown lookup to show
    // BreakdownName.
    FeedbackDowntimeTable->addLookupField(QStringLiteral("BreakdownName"), 100, QStringLiteral("BreakdownCode"),
                                          m_module.lookups()[LookupTable::Breakdown], QStringLiteral("BreakdownCode"),
                                          QStringLiteral("BreakdownName"));
    // Hours between DownTime and Startup; the workshop handlers fill it.
    FeedbackDowntimeTable->addCalculatedField(QStringLiteral("Duration"), FieldType::Float)
        .setDisplayFormat(QStringLiteral("###,##0.00 "));
    registerPair(QStringLiteral("FeedbackDowntimeTable"), FeedbackDowntimeTable, QStringLiteral("FeedbackDowntimeDS"),
                 FeedbackDowntimeDS);
}

void WorkshopData::createFlexibleFields()
{
    // Made with makeTableCursor, not createDetail, so the labels are not tied to the current
    // feedback record.
    FBFlexLabelTable = makeTableCursor(m_module.productionDatabase(),
                                       QStringLiteral("dbo.ProductionLaborFeedbackFlexibleFieldLabel"), this);
    registerPair(QStringLiteral("FBFlexLabelTable"), FBFlexLabelTable, QStringLiteral("FBFlexLabelDS"), FBFlexLabelDS);
    // The values, unlike the labels, follow the current feedback record through the RecordID join.
    FBFlexFieldsTable = createDetail(QStringLiteral("dbo.ProductionLaborFeedbackFlexible"));
    registerPair(QStringLiteral("FBFlexFieldsTable"), FBFlexFieldsTable, QStringLiteral("FBFlexFieldsDS"),
                 FBFlexFieldsDS);
}

void WorkshopData::open()
{
    // Masters before details: a detail reads the rows of its master's current record.
    FeedbackTable->open();
    FeedbackMoveTransactionTable->open();
    FeedbackDefectTable->open();
    FeedbackDowntimeTable->open();
    // FBFlexLabelTable has no master, so its place among the open calls does not matter; only the
    // four details depend on FeedbackTable being open first.
    FBFlexLabelTable->open();
    FBFlexFieldsTable->open();
}

} // namespace torvel
