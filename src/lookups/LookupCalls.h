#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class QWidget;

namespace torvel {

class ProductionDataModule;

// One calling routine per lookup dialog: create it owned by `owner` on the
// data module's production database, store the initial code where the
// dialog positions on one, show it modally (through Prompter), read the
// result and destroy the dialog. Nothing chosen gives the empty text, 0, or
// the date the picker showed. A dialog that cannot open its data reports the
// database error and gives no answer at all (std::nullopt): the caller then
// writes nothing. What an editable dialog stores reaches the data module's
// lookup tables at once, so a type added there shows its name when chosen.
namespace Lookups {
using Code = std::optional<QString>;
using Id = std::optional<int>;

Code partLookup(QWidget* owner, ProductionDataModule& module);                          // "Part/Product Lookup"
Code equipmentLookup(QWidget* owner, ProductionDataModule& module, const QString& initialCode = {});
Code employeeLookup(QWidget* owner, ProductionDataModule& module);                      // "Employee List"
Code workCenterLookup(QWidget* owner, ProductionDataModule& module);
Code departmentLookup(QWidget* owner, ProductionDataModule& module);
Code breakdownCodeLookup(QWidget* owner, ProductionDataModule& module);                 // "Breakdown Codes"
Code operationLookup(QWidget* owner, ProductionDataModule& module, const QString& initialCode = {});
Code routingPlanLookup(QWidget* owner, ProductionDataModule& module, const QString& initialCode = {});
Code bomLookup(QWidget* owner, ProductionDataModule& module);
Code defectLookup(QWidget* owner, ProductionDataModule& module);
Code resourceGroupLookup(QWidget* owner, ProductionDataModule& module, const QString& initialCode = {});
Id workOrderTypeLookup(QWidget* owner, ProductionDataModule& module);                   // "Workorder Type"
Id feedbackTypeLookup(QWidget* owner, ProductionDataModule& module);
Id bomTypeLookup(QWidget* owner, ProductionDataModule& module);
Id routingPlanTypeLookup(QWidget* owner, ProductionDataModule& module);
Id operationTypeLookup(QWidget* owner, ProductionDataModule& module);
QDateTime dateLookup(QWidget* owner);                                                   // "Select Date..."
} // namespace Lookups

} // namespace torvel
