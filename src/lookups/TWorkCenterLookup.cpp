/*
 * Describes the work centre lookup: the ProductionWorkCenter table shown as code and name columns,
 * with the code as the key that is returned.
 */
#include "TWorkCenterLookup.h"

namespace torvel {

TWorkCenterLookup::TWorkCenterLookup(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TWorkCenterLookup::describe()
{
    LookupDefinition d;
    d.formName = QStringLiteral("WorkCenterLookup");
    d.caption = QStringLiteral("Work Center Lookup");
    d.table = QStringLiteral("dbo.ProductionWorkCenter");
    d.columns = {{QStringLiteral("WorkCenterCode"), QStringLiteral("Code")},
                 {QStringLiteral("WorkCenterName"), QStringLiteral("Work Center Name")}};
    // The code column serves as the key, so this lookup returns a work centre code.
    d.keyField = QStringLiteral("WorkCenterCode");
    return d;
}

} // namespace torvel
