/*
 * Describes the routing plan type list with the shared type-list builder; its own parts are the
 * form name, caption, table dbo.ProductionRoutingType and field RoutingType.
 */
#include "TRoutingPlanTypeLookupForm.h"

#include "TypeListDefinition.h"

namespace torvel {

TRoutingPlanTypeLookupForm::TRoutingPlanTypeLookupForm(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TRoutingPlanTypeLookupForm::describe()
{
    return typeListDefinition(QStringLiteral("RoutingPlanTypeLookupForm"), QStringLiteral("Routing Plan Type"),
                              QStringLiteral("dbo.ProductionRoutingType"), QStringLiteral("RoutingType"));
}

} // namespace torvel
