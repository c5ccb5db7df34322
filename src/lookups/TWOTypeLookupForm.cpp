#include "TWOTypeLookupForm.h"

namespace torvel {

TWOTypeLookupForm::TWOTypeLookupForm(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TWOTypeLookupForm::describe()
{
    LookupDefinition d;
    d.formName = QStringLiteral("WOTypeLookupForm");
    d.caption = QStringLiteral("Workorder Type");
    d.table = QStringLiteral("dbo.ProductionWorkOrderType");
    d.columns = {{QStringLiteral("ID"), {}}, {QStringLiteral("WorkOrderType"), QStringLiteral("Type Description")}};
    d.keyField = QStringLiteral("ID");
    d.result = LookupDefinition::Result::Id;
    d.pickByDoubleClick = false;
    d.selectButton = true;
    d.editable = true;
    d.size = QSize(420, 360);
    return d;
}

} // namespace torvel
