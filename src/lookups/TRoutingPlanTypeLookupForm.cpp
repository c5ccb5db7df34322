#include "TRoutingPlanTypeLookupForm.h"

namespace torvel {

TRoutingPlanTypeLookupForm::TRoutingPlanTypeLookupForm(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TRoutingPlanTypeLookupForm::describe()
{
    LookupDefinition d;
    d.formName = QStringLiteral("RoutingPlanTypeLookupForm");
    d.caption = QStringLiteral("Routing Plan Type");
    d.table = QStringLiteral("dbo.ProductionRoutingType");
    d.columns = {{QStringLiteral("ID"), {}}, {QStringLiteral("RoutingType"), QStringLiteral("Type Description")}};
    d.keyField = QStringLiteral("ID");
    d.result = LookupDefinition::Result::Id;
    d.pickByDoubleClick = false;
    d.selectButton = true;
    d.editable = true;
    d.size = QSize(420, 360);
    return d;
}

} // namespace torvel
