/*
 * Describes the breakdown-code form: an editable list of dbo.ProductionBreakdown codes and names
 * that returns BreakdownCode.
 */
#include "TBreakdownCodeLookupForm.h"

namespace torvel {

TBreakdownCodeLookupForm::TBreakdownCodeLookupForm(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TBreakdownCodeLookupForm::describe()
{
    LookupDefinition d;
    d.formName = QStringLiteral("BreakdownCodeLookupForm");
    d.caption = QStringLiteral("Breakdown Codes");
    d.table = QStringLiteral("dbo.ProductionBreakdown");
    d.columns = {{QStringLiteral("BreakdownCode"), QStringLiteral("Code")},
                 {QStringLiteral("BreakdownName"), QStringLiteral("Description")}};
    d.keyField = QStringLiteral("BreakdownCode");
    // With double-click picking off, the Select button set on the next line is how a row gets
    // chosen.
    d.pickByDoubleClick = false;
    d.selectButton = true;
    d.editable = true;
    return d;
}

} // namespace torvel
