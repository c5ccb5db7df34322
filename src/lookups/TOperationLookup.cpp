/*
 * Describes the standard operation lookup over dbo.ProductionStandardOperation, showing code and
 * name and returning StandardOperationCode.
 */
#include "TOperationLookup.h"

namespace torvel {

TOperationLookup::TOperationLookup(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TOperationLookup::describe()
{
    LookupDefinition d;
    d.formName = QStringLiteral("OperationLookup");
    d.caption = QStringLiteral("Standard Operation Lookup");
    d.table = QStringLiteral("dbo.ProductionStandardOperation");
    d.columns = {{QStringLiteral("StandardOperationCode"), QStringLiteral("Operation Code")},
                 {QStringLiteral("StandardOperationName"), QStringLiteral("Standard Operation Name")}};
    d.keyField = QStringLiteral("StandardOperationCode");
    // Rows are ordered by name, not by the code that is returned and that setInitialCode searches
    // for.
    d.sortField = QStringLiteral("StandardOperationName");
    return d;
}

} // namespace torvel
