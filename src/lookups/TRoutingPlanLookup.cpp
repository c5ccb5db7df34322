/*
 * Describes the routing plan lookup over dbo.ProductionRoutingPlan, showing code, name and type ID
 * and returning RoutingCode.
 */
#include "TRoutingPlanLookup.h"

namespace torvel {

TRoutingPlanLookup::TRoutingPlanLookup(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TRoutingPlanLookup::describe()
{
    LookupDefinition d;
    d.formName = QStringLiteral("RoutingPlanLookup");
    d.caption = QStringLiteral("Routing Plan Lookup");
    d.table = QStringLiteral("dbo.ProductionRoutingPlan");
    d.columns = {{QStringLiteral("RoutingCode"), QStringLiteral("Plan Code")},
                 {QStringLiteral("RoutingDescription"), QStringLiteral("Routing Plan Name")},
                 {QStringLiteral("RoutingTypeID"), QStringLiteral("Type ID")}};
    d.keyField = QStringLiteral("RoutingCode");
    // Column filters and grouping let the user narrow the list, for example to one RoutingTypeID.
    d.filterAndGroup = true;
    // Opens at 620 by 420 pixels.
    d.size = QSize(620, 420);
    return d;
}

} // namespace torvel
