#include "TOperationTypeLookupForm.h"

namespace torvel {

TOperationTypeLookupForm::TOperationTypeLookupForm(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TOperationTypeLookupForm::describe()
{
    LookupDefinition d;
    d.formName = QStringLiteral("OperationTypeLookupForm");
    d.caption = QStringLiteral("Operation Type");
    d.table = QStringLiteral("dbo.ProductionOperationType");
    d.columns = {{QStringLiteral("ID"), {}}, {QStringLiteral("OperationType"), QStringLiteral("Type Description")}};
    d.keyField = QStringLiteral("ID");
    d.result = LookupDefinition::Result::Id;
    d.pickByDoubleClick = false;
    d.selectButton = true;
    d.editable = true;
    d.size = QSize(420, 360);
    return d;
}

} // namespace torvel
