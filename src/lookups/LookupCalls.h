#pragma once

#include <QDateTime>
#include <QString>

class QWidget;

namespace torvel {

class Connection;

// One calling routine per lookup dialog: create it owned by `owner`, store
// the initial code where the dialog positions on one, show it modally
// (through Prompter), read the result and destroy the dialog. Nothing chosen
// gives the empty text, 0, or the date the picker showed.
namespace Lookups {
QString partLookup(QWidget* owner, Connection& connection);                        // "Part/Product Lookup"
QString equipmentLookup(QWidget* owner, Connection& connection, const QString& initialCode = {});
QString employeeLookup(QWidget* owner, Connection& connection);                    // "Employee List"
QString workCenterLookup(QWidget* owner, Connection& connection);
QString departmentLookup(QWidget* owner, Connection& connection);
QString breakdownCodeLookup(QWidget* owner, Connection& connection);               // "Breakdown Codes"
QString operationLookup(QWidget* owner, Connection& connection, const QString& initialCode = {});
QString routingPlanLookup(QWidget* owner, Connection& connection, const QString& initialCode = {});
QString bomLookup(QWidget* owner, Connection& connection);
QString defectLookup(QWidget* owner, Connection& connection);
QString resourceGroupLookup(QWidget* owner, Connection& connection, const QString& initialCode = {});
int workOrderTypeLookup(QWidget* owner, Connection& connection);                    // "Workorder Type"
int feedbackTypeLookup(QWidget* owner, Connection& connection);
int bomTypeLookup(QWidget* owner, Connection& connection);
int routingPlanTypeLookup(QWidget* owner, Connection& connection);
int operationTypeLookup(QWidget* owner, Connection& connection);
QDateTime dateLookup(QWidget* owner);                                               // "Select Date..."
} // namespace Lookups

} // namespace torvel
