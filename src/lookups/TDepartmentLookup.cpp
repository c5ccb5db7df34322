/*
 * Describes the department lookup over dbo.Department: number and name are shown, and DepartmentNo
 * is returned as the code.
 */
#include "TDepartmentLookup.h"

namespace torvel {

TDepartmentLookup::TDepartmentLookup(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TDepartmentLookup::describe()
{
    LookupDefinition d;
    d.formName = QStringLiteral("DepartmentLookup");
    d.caption = QStringLiteral("Department Lookup");
    d.table = QStringLiteral("dbo.Department");
    d.columns = {{QStringLiteral("DepartmentNo"), QStringLiteral("Code")},
                 {QStringLiteral("DepartmentName"), QStringLiteral("Department Name")}};
    // Only table, columns and key are set, so all other options keep their LookupDefinition
    // defaults.
    d.keyField = QStringLiteral("DepartmentNo");
    return d;
}

} // namespace torvel
