/*
 * Describes a resizable lookup over dbo.ProductionBOM that shows each BOM's code and description
 * and returns the chosen BOMCode.
 */
#include "TBOMLookup.h"

namespace torvel {

TBOMLookup::TBOMLookup(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TBOMLookup::describe()
{
    LookupDefinition d;
    d.formName = QStringLiteral("BOMLookup");
    d.caption = QStringLiteral("BOM Lookup");
    d.table = QStringLiteral("dbo.ProductionBOM");
    d.columns = {{QStringLiteral("BOMCode"), QStringLiteral("BOM Code")},
                 {QStringLiteral("BOMDescription"), QStringLiteral("Description")}};
    // The key is also the first column, so users see the code they get back.
    d.keyField = QStringLiteral("BOMCode");
    d.resizable = true;
    return d;
}

} // namespace torvel
