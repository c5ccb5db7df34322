#include "LookupTables.h"

#include "TableColumns.h"

#include "dataset/DatabaseError.h"

namespace torvel {

namespace {
struct LookupDefinition {
    const char* name;
    const char* table;
    bool readOnly;
};

// Every lookup cursor of the data module. Some are editable through the
// type dialogs' own cursors; these copies only read.
constexpr LookupDefinition Lookups[] = {
    {"PartLookupTable", "dbo.Inventory", true},
    {"UnitLookupTable", "dbo.InventoryUnitOfMeasurement", true},
    {"WOTypeLookupTable", "dbo.ProductionWorkOrderType", true},
    {"RoutingPlanLookupTable", "dbo.ProductionRoutingPlan", true},
    {"BOMLooTable", "dbo.ProductionBOM", true},
    {"DepartmentLookupTable", "dbo.Department", true},
    {"OperationLookupTable", "dbo.ProductionStandardOperation", true},
    {"WorkCenterLookupTable", "dbo.ProductionWorkCenter", true},
    {"EquipmentLookupTable", "dbo.Equipment", true},
    {"EmployeeLookupTable", "dbo.Employee", true},
    {"FeedbackTypeLookupTable", "dbo.ProductionLaborFeedbackType", true},
    {"DefectLooTable", "dbo.InspectionDefect", true},
    {"BreakDownLooupTable", "dbo.ProductionBreakdown", true},
    {"RoutingTypeLooTable", "dbo.ProductionRoutingType", true},
    {"OperationTypeLookupTable", "dbo.ProductionOperationType", true},
    {"BOMTypeLookupTable", "dbo.ProductionBOMType", true},
    {"ResourceGroupLooTable", "dbo.ProductionCapacityResourceGroup", true},
};
} // namespace

LookupTables::LookupTables(Connection& connection, QObject* parent) : QObject(parent)
{
    for (const LookupDefinition& def : Lookups) {
        TableCursor* cursor = makeTableCursor(connection, QString::fromLatin1(def.table), this);
        cursor->setObjectName(QString::fromLatin1(def.name));
        cursor->setReadOnly(def.readOnly);
        m_cursors.insert(QString::fromLatin1(def.name).toLower(), cursor);
        m_openOrder << cursor;
    }
}

void LookupTables::open()
{
    for (TableCursor* cursor : m_openOrder) {
        cursor->open();
    }
}

TableCursor& LookupTables::operator[](QStringView name) const
{
    TableCursor* cursor = m_cursors.value(name.toString().toLower());
    if (!cursor) {
        throw DatabaseError(QStringLiteral("Unknown lookup table %1.").arg(name.toString()));
    }
    return *cursor;
}

} // namespace torvel
