/*
 * Writes the position rows and, for each position, as many employee rows as its headcount. While
 * doing so it builds a map from each work center to the numbers of employees who can operate it.
 * The employee counter n runs across all positions, so every employee number and name choice is
 * distinct by order. The map is rebuilt on each write() and handed out through
 * operatorsByWorkCenter() for later builders.
 */
#include "DemoStaffBuilder.h"

#include "BatchInserter.h"
#include "DemoBuilderTables.h"

namespace torvel {

using namespace demo;

DemoStaffBuilder::DemoStaffBuilder(DemoBuilderTables& tables) : m_tables(tables) {}

void DemoStaffBuilder::write()
{
    auto& positions = m_tables.inserter(QStringLiteral("EmployeePositionTree"), {QStringLiteral("ID"), QStringLiteral("PositionName")});
    auto& employees = m_tables.inserter(QStringLiteral("Employee"),
                                        {QStringLiteral("EmployeeNo"), QStringLiteral("FullName"), QStringLiteral("HireStartDate"),
                                         QStringLiteral("HireEndDate"), QStringLiteral("CurrentPositionID"),
                                         QStringLiteral("DepartmentCode")});
    // These keys are position IDs. Employees in positions not listed here are written as staff but
    // become operators of no work center.
    static const std::map<int, QStringList> workCentersByPosition{
        {4, {QStringLiteral("WC-SAW"), QStringLiteral("WC-TURN"), QStringLiteral("WC-MILL")}},
        {5, {QStringLiteral("WC-WELD"), QStringLiteral("WC-SHEET")}},
        {6, {QStringLiteral("WC-ASSY")}},
        {7, {QStringLiteral("WC-PAINT")}},
        {8, {QStringLiteral("WC-QC")}},
    };
    // The dice are seeded with a fixed value, so the hire dates come out the same whenever the
    // same positions are written.
    Dice dice(4);
    // Clearing the map first keeps a second write() from listing operators twice.
    m_operatorsByWorkCenter.clear();
    int n = 0;
    for (const auto& position : C::positions()) {
        positions.add({position.id, position.name});
        for (int h = 0; h < position.headcount; ++h, ++n) {
            // Numbers start at E1001, so the employee with n = 3 is E1004.
            const QString number = QStringLiteral("E%1").arg(1001 + n);
            // The first and last names step through their lists at different strides. For n = 3,
            // this takes firstNames[3 % size] and lastNames[21 % size].
            const QString name = C::firstNames().at(n % C::firstNames().size()) + QLatin1Char(' ')
                               + C::lastNames().at((n * 7) % C::lastNames().size());
            const QDateTime hired(QDate(2005 + dice.below(19), 1 + dice.below(12), 1), QTime(0, 0));
            // Every nineteenth employee, first at n = 18 (E1019), gets a leaving date 40 days
            // before FirstDay. Everyone else keeps a null date.
            const QDateTime left = n % 19 == 18 ? QDateTime(FirstDay.addDays(-40), QTime(0, 0)) : QDateTime();
            employees.add({number, name, stamp(hired), stamp(left), position.id, position.department});
            const auto centers = workCentersByPosition.find(position.id);
            // Employees who have left are written but not added as operators, so no work center
            // lists a leaver.
            if (centers != workCentersByPosition.end() && !left.isValid()) {
                for (const QString& wc : centers->second) {
                    m_operatorsByWorkCenter[wc] << number;
                }
            }
        }
    }
}

} // namespace torvel
