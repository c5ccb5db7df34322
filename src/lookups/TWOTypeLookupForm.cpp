/*
 * Describes the work order type list with the shared type-list builder, supplying its form name,
 * caption, table dbo.ProductionWorkOrderType and field WorkOrderType.
 */
#include "TWOTypeLookupForm.h"

#include "TypeListDefinition.h"

namespace torvel {

TWOTypeLookupForm::TWOTypeLookupForm(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TWOTypeLookupForm::describe()
{
    return typeListDefinition(QStringLiteral("WOTypeLookupForm"), QStringLiteral("Workorder Type"),
                              QStringLiteral("dbo.ProductionWorkOrderType"), QStringLiteral("WorkOrderType"));
}

} // namespace torvel
