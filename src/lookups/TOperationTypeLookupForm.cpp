/*
 * Describes the operation type list with the shared type-list builder; only the form name,
 * caption, table dbo.ProductionOperationType and field OperationType are its own.
 */
#include "TOperationTypeLookupForm.h"

#include "TypeListDefinition.h"

namespace torvel {

TOperationTypeLookupForm::TOperationTypeLookupForm(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TOperationTypeLookupForm::describe()
{
    return typeListDefinition(QStringLiteral("OperationTypeLookupForm"), QStringLiteral("Operation Type"),
                              QStringLiteral("dbo.ProductionOperationType"), QStringLiteral("OperationType"));
}

} // namespace torvel
