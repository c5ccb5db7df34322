#include "TBOMTypeLookupForm.h"

namespace torvel {

TBOMTypeLookupForm::TBOMTypeLookupForm(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TBOMTypeLookupForm::describe()
{
    LookupDefinition d;
    d.formName = QStringLiteral("BOMTypeLookupForm");
    d.caption = QStringLiteral("BOM Type");
    d.table = QStringLiteral("dbo.ProductionBOMType");
    d.columns = {{QStringLiteral("ID"), {}}, {QStringLiteral("BOMType"), QStringLiteral("Type Description")}};
    d.keyField = QStringLiteral("ID");
    d.result = LookupDefinition::Result::Id;
    d.pickByDoubleClick = false;
    d.selectButton = true;
    d.editable = true;
    d.size = QSize(420, 360);
    return d;
}

} // namespace torvel
