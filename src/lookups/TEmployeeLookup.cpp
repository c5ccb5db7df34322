/*
 * Describes the employee list. It reads a fixed statement that joins each employee to their
 * current position and department. Rows are sorted by full name, and the chosen EmployeeNo is the
 * answer.
 */
#include "TEmployeeLookup.h"

namespace torvel {

TEmployeeLookup::TEmployeeLookup(Connection& connection, QWidget* owner)
    : LookupDialog(describe(), connection, owner)
{
}

LookupDefinition TEmployeeLookup::describe()
{
    LookupDefinition d;
    d.formName = QStringLiteral("EmployeeLookup");
    d.caption = QStringLiteral("Employee List");
    // Both joins are LEFT OUTER, so employees with no position or department still appear, with
    // those names null. With no WHERE clause, employees are listed whatever their hire dates.
    d.statement = {
        QStringLiteral("SELECT Employee.EmployeeNo, Employee.FullName, Employee.HireStartDate, Employee.HireEndDate, "
                       "Employeepositiontree.PositionName, Department.DepartmentName"),
        QStringLiteral("FROM dbo.Employee Employee"),
        QStringLiteral("   LEFT OUTER JOIN dbo.EmployeePositionTree Employeepositiontree"),
        QStringLiteral("   ON  (Employee.CurrentPositionID = Employeepositiontree.ID)  "),
        QStringLiteral("   LEFT OUTER JOIN dbo.Department Department"),
        QStringLiteral("   ON  (Employee.DepartmentCode = Department.DepartmentNo)  "),
    };
    d.onePerRowOf = QStringLiteral("dbo.Employee");   // the others joined by their keys
    d.columns = {{QStringLiteral("EmployeeNo"), QStringLiteral("Employee No")},
                 {QStringLiteral("FullName"), QStringLiteral("Full Name")},
                 {QStringLiteral("PositionName"), QStringLiteral("Position")},
                 {QStringLiteral("DepartmentName"), QStringLiteral("Department")}};
    d.keyField = QStringLiteral("EmployeeNo");
    d.selectButton = true;
    // Sorting on FullName rather than the key lists people alphabetically by name.
    d.sortField = QStringLiteral("FullName");
    d.filterAndGroup = true;
    d.resizable = true;
    d.size = QSize(720, 460);
    return d;
}

} // namespace torvel
