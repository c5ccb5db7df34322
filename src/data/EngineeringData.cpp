/*
 * Builds the engineering cursors (parts, their components and operations, standard operations,
 * routing plans and custom BOMs) on the production database. Each master gets detail cursors
 * linked by a shared code field, lookup fields from the module's lookup tables, and a data source
 * registered under its name. Nothing is opened in the constructor; open() opens all the cursors
 * later. The cursors and sources are owned by this object.
 */
#include "EngineeringData.h"

#include "CursorSetup.h"
#include "ProductionDataModule.h"
#include "TableColumns.h"

namespace torvel {

namespace {
// One lookup field: its name and size, the cursor field used as the key, the lookup table, the key
// in that table and the column it returns.
struct LookupFieldDef {
    const char* name;
    int size;
    const char* keyField;
    LookupTable lookupTable;
    const char* lookupKey;
    const char* resultField;
};

// Takes the array by reference so that N is deduced and each constexpr table is passed whole.
template <std::size_t N>
void addLookupFields(TableCursor& cursor, LookupTables& lookups, const LookupFieldDef (&defs)[N])
{
    for (const LookupFieldDef& def : defs) {
        cursor.addLookupField(QString::fromLatin1(def.name), def.size, QString::fromLatin1(def.keyField),
                              lookups[def.lookupTable], QString::fromLatin1(def.lookupKey),
                              QString::fromLatin1(def.resultField));
    }
}

constexpr LookupFieldDef PartLookups[] = {
    {"BOMTypeName", 100, "BOMTypeID", LookupTable::BomType, "ID", "BOMType"},
};
// MainUnitCodeLookup returns the component part's own unit code next to the line's UnitCode;
// UnitName is keyed on the line's UnitCode.
constexpr LookupFieldDef ComponentLookups[] = {
    {"InventoryName", 150, "ComponentStockCode", LookupTable::Part, "StockCode", "InventoryName"},
    {"UnitName", 30, "UnitCode", LookupTable::Unit, "UnitCode", "UnitName"},
    {"MainUnitCodeLookup", 10, "ComponentStockCode", LookupTable::Part, "StockCode", "UnitCode"},
};
constexpr LookupFieldDef PartOperationLookups[] = {
    {"OperationName", 100, "OperationCode", LookupTable::Operation, "StandardOperationCode", "StandardOperationName"},
    {"ResourceGroupName", 100, "ResourceGroupCode", LookupTable::ResourceGroup, "ResourceGroupCode",
     "ResourceGroupDescription"},
    {"WorkCenterName", 100, "WorkCenterCode", LookupTable::WorkCenter, "WorkCenterCode", "WorkCenterName"},
};
constexpr LookupFieldDef StdOperationLookups[] = {
    {"OperationTypeName", 100, "TypeID", LookupTable::OperationType, "ID", "OperationType"},
};
constexpr LookupFieldDef RoutingLookups[] = {
    {"RoutingTypeName", 100, "RoutingTypeID", LookupTable::RoutingType, "ID", "RoutingType"},
};
constexpr LookupFieldDef RoutingOperationLookups[] = {
    {"OperationName", 150, "OperationCode", LookupTable::Operation, "StandardOperationCode", "StandardOperationName"},
    {"WorkCenterName", 100, "WorkCenterCode", LookupTable::WorkCenter, "WorkCenterCode", "WorkCenterName"},
};
constexpr LookupFieldDef BomLookups[] = {
    {"InventoryName", 100, "StockCode", LookupTable::Part, "StockCode", "InventoryName"},
};
} // namespace

EngineeringData::EngineeringData(ProductionDataModule& module) : QObject(&module)
{
    Connection& db = module.productionDatabase();
    LookupTables& lookups = module.lookups();
    const QString stockCode = QStringLiteral("StockCode");

    // Parts come from the company's stock list, which can be large: browse it
    // through a window of rows rather than holding all of it.
    PartTable = makeTableCursor(db, QStringLiteral("dbo.Inventory"), this);
    PartTable->setWindowed(true);
    addLookupFields(*PartTable, lookups, PartLookups);
    PartDS = CursorSetup::publish(module, QStringLiteral("PartTable"), PartTable, QStringLiteral("PartDS"), this);

    // Components, and the operations below, follow the current part by StockCode in both tables,
    // with no explicit order.
    ComponentListTable = CursorSetup::makeDetailCursor(db, QStringLiteral("dbo.InventoryComponent"), *PartTable,
                                                       {stockCode}, {stockCode}, {}, this);
    addLookupFields(*ComponentListTable, lookups, ComponentLookups);
    ComponentListSource = CursorSetup::publish(module, QStringLiteral("ComponentListTable"), ComponentListTable,
                                               QStringLiteral("ComponentListSource"), this);

    PartOperationsTable = CursorSetup::makeDetailCursor(db, QStringLiteral("dbo.InventoryOperation"), *PartTable,
                                                        {stockCode}, {stockCode}, {}, this);
    addLookupFields(*PartOperationsTable, lookups, PartOperationLookups);
    PartOperationsDS = CursorSetup::publish(module, QStringLiteral("PartOperationsTable"), PartOperationsTable,
                                            QStringLiteral("PartOperationsDS"), this);

    const QString operationCode = QStringLiteral("StandardOperationCode");
    StdOperationTable = makeTableCursor(db, QStringLiteral("dbo.ProductionStandardOperation"), this);
    addLookupFields(*StdOperationTable, lookups, StdOperationLookups);
    StandardOperationDS = CursorSetup::publish(module, QStringLiteral("StdOperationTable"), StdOperationTable,
                                               QStringLiteral("StandardOperationDS"), this);

    // The instructions follow the current standard operation by StandardOperationCode.
    StdOperInstructionTable =
        CursorSetup::makeDetailCursor(db, QStringLiteral("dbo.ProductionStandardOperationInstruction"),
                                      *StdOperationTable, {operationCode}, {operationCode}, {}, this);
    StdOperInstructionDS = CursorSetup::publish(module, QStringLiteral("StdOperInstructionTable"),
                                                StdOperInstructionTable, QStringLiteral("StdOperInstructionDS"), this);

    const QString routingCode = QStringLiteral("RoutingCode");
    RoutingTable = makeTableCursor(db, QStringLiteral("dbo.ProductionRoutingPlan"), this);
    addLookupFields(*RoutingTable, lookups, RoutingLookups);
    RoutingDS =
        CursorSetup::publish(module, QStringLiteral("RoutingTable"), RoutingTable, QStringLiteral("RoutingDS"), this);

    // The plan's operations follow the current routing plan by RoutingCode.
    RoutingOperationTable = CursorSetup::makeDetailCursor(db, QStringLiteral("dbo.ProductionRoutingPlanOperation"),
                                                          *RoutingTable, {routingCode}, {routingCode}, {}, this);
    addLookupFields(*RoutingOperationTable, lookups, RoutingOperationLookups);
    RoutingOperationDS = CursorSetup::publish(module, QStringLiteral("RoutingOperationTable"), RoutingOperationTable,
                                              QStringLiteral("RoutingOperationDS"), this);

    // Only the text is set here. It reads the operation columns of every routing plan, with no
    // filter, and is not linked to any cursor.
    RouitingLooQuery = std::make_unique<Query>(db);
    RouitingLooQuery->setLines({
        QStringLiteral(
            "SELECT     RoutingCode, [Order], OperationCode, WorkCenterCode, MachineGroup, Setuptime, Yield"),
        QStringLiteral("FROM         dbo.ProductionRoutingPlanOperation"),
    });

    const QString bomCode = QStringLiteral("BOMCode");
    BOMTable = makeTableCursor(db, QStringLiteral("dbo.ProductionBOM"), this);
    addLookupFields(*BOMTable, lookups, BomLookups);
    BOMDS = CursorSetup::publish(module, QStringLiteral("BOMTable"), BOMTable, QStringLiteral("BOMDS"), this);

    // The detail lines follow the current BOM by BOMCode.
    BOMDetailTable = CursorSetup::makeDetailCursor(db, QStringLiteral("dbo.ProductionBOMDetail"), *BOMTable, {bomCode},
                                                   {bomCode}, {}, this);
    BOMDetailDS = CursorSetup::publish(module, QStringLiteral("BOMDetailTable"), BOMDetailTable,
                                       QStringLiteral("BOMDetailDS"), this);
}

// Cursors and sources go with this object as its QObject children; the query goes with its
// unique_ptr.
EngineeringData::~EngineeringData() = default;

void EngineeringData::open()
{
    // Masters before their details.
    for (TableCursor* cursor : {PartTable, ComponentListTable, PartOperationsTable, StdOperationTable,
                                StdOperInstructionTable, RoutingTable, RoutingOperationTable, BOMTable,
                                BOMDetailTable}) {
        cursor->open();
    }
}

} // namespace torvel
