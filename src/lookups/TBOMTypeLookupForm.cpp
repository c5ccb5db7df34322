/*
 * Describes the BOM type list with the shared type-list builder, so only the form name, caption,
 * table and field differ from the other type forms.
 */
#include "TBOMTypeLookupForm.h"

#include "TypeListDefinition.h"

namespace torvel {

TBOMTypeLookupForm::TBOMTypeLookupForm(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TBOMTypeLookupForm::describe()
{
    return typeListDefinition(QStringLiteral("BOMTypeLookupForm"), QStringLiteral("BOM Type"),
                              QStringLiteral("dbo.ProductionBOMType"), QStringLiteral("BOMType"));
}

} // namespace torvel
