#include "EngineeringData.h"

#include "ProductionDataModule.h"
#include "TableColumns.h"

namespace torvel {

namespace {
struct LookupFieldDef {
    const char* name;
    int size;
    const char* keyField;
    const char16_t* lookupTable;
    const char* lookupKey;
    const char* resultField;
};

template <std::size_t N>
void addLookupFields(TableCursor& cursor, LookupTables& lookups, const LookupFieldDef (&defs)[N])
{
    for (const LookupFieldDef& def : defs) {
        cursor.addLookupField(QString::fromLatin1(def.name), def.size, QString::fromLatin1(def.keyField),
                              lookups[QStringView(def.lookupTable)], QString::fromLatin1(def.lookupKey),
                              QString::fromLatin1(def.resultField));
    }
}

constexpr LookupFieldDef PartLookups[] = {
    {"BOMTypeName", 100, "BOMTypeID", u"BOMTypeLookupTable", "ID", "BOMType"},
};
constexpr LookupFieldDef ComponentLookups[] = {
    {"InventoryName", 150, "ComponentStockCode", u"PartLookupTable", "StockCode", "InventoryName"},
    {"UnitName", 30, "UnitCode", u"UnitLookupTable", "UnitCode", "UnitName"},
    {"MainUnitCodeLookup", 10, "ComponentStockCode", u"PartLookupTable", "StockCode", "UnitCode"},
};
constexpr LookupFieldDef PartOperationLookups[] = {
    {"OperationName", 100, "OperationCode", u"OperationLookupTable", "StandardOperationCode", "StandardOperationName"},
    {"ResourceGroupName", 100, "ResourceGroupCode", u"ResourceGroupLooTable", "ResourceGroupCode",
     "ResourceGroupDescription"},
    {"WorkCenterName", 100, "WorkCenterCode", u"WorkCenterLookupTable", "WorkCenterCode", "WorkCenterName"},
};
constexpr LookupFieldDef StdOperationLookups[] = {
    {"OperationTypeName", 100, "TypeID", u"OperationTypeLookupTable", "ID", "OperationType"},
};
constexpr LookupFieldDef RoutingLookups[] = {
    {"RoutingTypeName", 100, "RoutingTypeID", u"RoutingTypeLooTable", "ID", "RoutingType"},
};
constexpr LookupFieldDef RoutingOperationLookups[] = {
    {"OperationName", 150, "OperationCode", u"OperationLookupTable", "StandardOperationCode", "StandardOperationName"},
    {"WorkCenterName", 100, "WorkCenterCode", u"WorkCenterLookupTable", "WorkCenterCode", "WorkCenterName"},
};
constexpr LookupFieldDef BomLookups[] = {
    {"InventoryName", 100, "StockCode", u"PartLookupTable", "StockCode", "InventoryName"},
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
    PartDS = new DataSource(*PartTable, this);

    ComponentListTable = makeTableCursor(db, QStringLiteral("dbo.InventoryComponent"), this);
    addLookupFields(*ComponentListTable, lookups, ComponentLookups);
    ComponentListTable->setMaster(*PartTable, {stockCode}, {stockCode});
    ComponentListSource = new DataSource(*ComponentListTable, this);

    PartOperationsTable = makeTableCursor(db, QStringLiteral("dbo.InventoryOperation"), this);
    addLookupFields(*PartOperationsTable, lookups, PartOperationLookups);
    PartOperationsTable->setMaster(*PartTable, {stockCode}, {stockCode});
    PartOperationsDS = new DataSource(*PartOperationsTable, this);

    const QString operationCode = QStringLiteral("StandardOperationCode");
    StdOperationTable = makeTableCursor(db, QStringLiteral("dbo.ProductionStandardOperation"), this);
    addLookupFields(*StdOperationTable, lookups, StdOperationLookups);
    StandardOperationDS = new DataSource(*StdOperationTable, this);

    StdOperInstructionTable = makeTableCursor(db, QStringLiteral("dbo.ProductionStandardOperationInstruction"), this);
    StdOperInstructionTable->setMaster(*StdOperationTable, {operationCode}, {operationCode});
    StdOperInstructionDS = new DataSource(*StdOperInstructionTable, this);

    const QString routingCode = QStringLiteral("RoutingCode");
    RoutingTable = makeTableCursor(db, QStringLiteral("dbo.ProductionRoutingPlan"), this);
    addLookupFields(*RoutingTable, lookups, RoutingLookups);
    RoutingDS = new DataSource(*RoutingTable, this);

    RoutingOperationTable = makeTableCursor(db, QStringLiteral("dbo.ProductionRoutingPlanOperation"), this);
    addLookupFields(*RoutingOperationTable, lookups, RoutingOperationLookups);
    RoutingOperationTable->setMaster(*RoutingTable, {routingCode}, {routingCode});
    RoutingOperationDS = new DataSource(*RoutingOperationTable, this);

    RouitingLooQuery = std::make_unique<Query>(db);
    RouitingLooQuery->setLines({
        QStringLiteral("SELECT     RoutingCode, [Order], OperationCode, WorkCenterCode, MachineGroup, Setuptime, Yield"),
        QStringLiteral("FROM         dbo.ProductionRoutingPlanOperation"),
    });

    const QString bomCode = QStringLiteral("BOMCode");
    BOMTable = makeTableCursor(db, QStringLiteral("dbo.ProductionBOM"), this);
    addLookupFields(*BOMTable, lookups, BomLookups);
    BOMDS = new DataSource(*BOMTable, this);

    BOMDetailTable = makeTableCursor(db, QStringLiteral("dbo.ProductionBOMDetail"), this);
    BOMDetailTable->setMaster(*BOMTable, {bomCode}, {bomCode});
    BOMDetailDS = new DataSource(*BOMDetailTable, this);

    const std::pair<const char*, TableCursor*> cursors[] = {
        {"PartTable", PartTable},
        {"ComponentListTable", ComponentListTable},
        {"PartOperationsTable", PartOperationsTable},
        {"StdOperationTable", StdOperationTable},
        {"StdOperInstructionTable", StdOperInstructionTable},
        {"RoutingTable", RoutingTable},
        {"RoutingOperationTable", RoutingOperationTable},
        {"BOMTable", BOMTable},
        {"BOMDetailTable", BOMDetailTable},
    };
    for (const auto& [name, cursor] : cursors) {
        module.registerCursor(QString::fromLatin1(name), cursor);
    }
    const std::pair<const char*, DataSource*> sources[] = {
        {"PartDS", PartDS},
        {"ComponentListSource", ComponentListSource},
        {"PartOperationsDS", PartOperationsDS},
        {"StandardOperationDS", StandardOperationDS},
        {"StdOperInstructionDS", StdOperInstructionDS},
        {"RoutingDS", RoutingDS},
        {"RoutingOperationDS", RoutingOperationDS},
        {"BOMDS", BOMDS},
        {"BOMDetailDS", BOMDetailDS},
    };
    for (const auto& [name, source] : sources) {
        module.registerSource(QString::fromLatin1(name), source);
    }
}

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
