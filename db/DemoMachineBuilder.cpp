/*
 * Fills the equipment tables of the demo database: equipment types and maintenance locations are
 * copied from the C catalogue, then each catalogue machine gets one Equipment row and one picture,
 * and some also get maintenance plans, calibrations or extra fields. All inserters are fetched
 * from the shared DemoBuilderTables before the machine loop, so the rows of each table come out in
 * catalogue order. Every random value comes from one Dice, so the order of the draws inside the
 * loop decides what each machine receives.
 */
#include "DemoMachineBuilder.h"

#include "BatchInserter.h"
#include "DemoBuilderTables.h"
#include "DemoPictures.h"

namespace torvel {

using namespace demo;

DemoMachineBuilder::DemoMachineBuilder(DemoBuilderTables& tables) : m_tables(tables) {}

void DemoMachineBuilder::write()
{
    auto& types = m_tables.inserter(QStringLiteral("EquipmentType"), {QStringLiteral("TypeCode"), QStringLiteral("TypeName")});
    for (const auto& type : C::equipmentTypes()) {
        types.add({type.code, type.name});
    }
    auto& locations = m_tables.inserter(QStringLiteral("MaintenanceLocation"), {QStringLiteral("LocationCode"), QStringLiteral("LocationName")});
    for (const auto& location : C::locations()) {
        locations.add({location.code, location.name});
    }
    auto& equipment = m_tables.inserter(QStringLiteral("Equipment"),
        {QStringLiteral("EquipmentCode"), QStringLiteral("Description"), QStringLiteral("EquipmentTypeCode"),
         QStringLiteral("GroupCode"), QStringLiteral("Status"), QStringLiteral("ManufaturerCode"),
         QStringLiteral("DepartmentCode"), QStringLiteral("LocationCode"), QStringLiteral("WarrantyStartDate"),
         QStringLiteral("WarrantyEndDate"), QStringLiteral("WarrantyCost"), QStringLiteral("WarrantyCoverage"),
         QStringLiteral("Model"), QStringLiteral("ModelYear"), QStringLiteral("SerialNo"), QStringLiteral("PurchaseDate"),
         QStringLiteral("PurchaseAmount"), QStringLiteral("Vendor"), QStringLiteral("ModelNotes"),
         QStringLiteral("GeneralNotes"), QStringLiteral("ResourceGroupCode"), QStringLiteral("WorkCenterCode")});
    auto& pictures = m_tables.inserter(QStringLiteral("EquipmentPicture"), {QStringLiteral("EquipmentCode"), QStringLiteral("Picture")});
    auto& plans = m_tables.inserter(QStringLiteral("EquipmentMaintenancePlan"),
                                    {QStringLiteral("EquipmentCode"), QStringLiteral("PlanCode"), QStringLiteral("Description"),
                                     QStringLiteral("IntervalDays"), QStringLiteral("NextDueDate")});
    auto& calibrations = m_tables.inserter(QStringLiteral("EquipmentCalibration"),
                                           {QStringLiteral("EquipmentCode"), QStringLiteral("CalibrationDate"),
                                            QStringLiteral("Result"), QStringLiteral("NextDueDate")});
    auto& flexible = m_tables.inserter(QStringLiteral("EquipmentFlexible"),
                                       {QStringLiteral("EquipmentCode"), QStringLiteral("Field1"), QStringLiteral("Field2"),
                                        QStringLiteral("Field3"), QStringLiteral("Field4")});
    // All draws in the loop share this one Dice, so adding, removing or reordering a draw shifts
    // the dates, prices and serial numbers of every machine after it.
    Dice dice(3);
    // n is the machine's position in the catalogue. The plan and extra-field rules below pick
    // machines by n.
    int n = 0;
    for (const auto& machine : C::machines()) {
        // The month is 1 to 12 and the day is 1 to 28, so the date is valid in every month,
        // February included.
        const QDate purchased(machine.year, 1 + dice.below(12), 1 + dice.below(28));
        const QDateTime bought(purchased, QTime(0, 0));
        const double price = round2(dice.real(15000, 450000));
        // Warranty runs two years from the purchase and costs 4 % of the price. For example, a
        // price of 100000 gives a warranty cost of 4000. GroupCode is the first ten characters of
        // the type code, and the manufacturer code is the vendor's first three letters in upper
        // case. The serial number is the model plus a number from 10000 upward. Only inactive
        // machines get a general note; active ones store null.
        equipment.add({machine.code, machine.description, machine.typeCode, machine.typeCode.left(10),
                       machine.active ? QStringLiteral("Active") : QStringLiteral("Inactive"),
                       machine.vendor.left(3).toUpper(), QStringLiteral("PRD"), machine.location, stamp(bought),
                       stamp(bought.addYears(2)), round2(price * 0.04),
                       QStringLiteral("Parts and labour, excluding wear parts."), machine.model, machine.year,
                       QStringLiteral("%1-%2").arg(machine.model).arg(10000 + dice.below(89999)), stamp(bought), price,
                       machine.vendor, QStringLiteral("Operating manual in the machine folder."),
                       machine.active ? QVariant() : QVariant(QStringLiteral("Out of service, waiting for spare parts.")),
                       resourceGroupOf(machine.workCenter), machine.workCenter});
        pictures.add({machine.code, DemoPictures::machinePicture(machine.code, machine.kind)});
        // Every fourth machine (n = 0, 4, 8, …) gets a quarterly and a yearly plan. Adding n to
        // the due dates spreads them one day apart per catalogue position.
        if (n % 4 == 0) {
            plans.add({machine.code, QStringLiteral("PM-Q"), QStringLiteral("Quarterly inspection and lubrication"), 91,
                       stamp(QDateTime(FirstDay.addDays(30 + n), QTime(6, 0)))});
            plans.add({machine.code, QStringLiteral("PM-Y"), QStringLiteral("Yearly overhaul"), 365,
                       stamp(QDateTime(FirstDay.addDays(200 + n), QTime(6, 0)))});
        }
        // Only CMM and BENCH machines get calibrations. There are two records, done two years and
        // one year before FirstDay at 09:00, and each is due again one year after it was done.
        if (machine.typeCode == QLatin1String("CMM") || machine.typeCode == QLatin1String("BENCH")) {
            for (int year = 0; year < 2; ++year) {
                const QDateTime done(FirstDay.addYears(year - 2), QTime(9, 0));
                calibrations.add({machine.code, stamp(done), QStringLiteral("Within tolerance"), stamp(done.addYears(1))});
            }
        }
        // Extra fields go only to machines 1, 9, 17, … (n % 8 == 1). The fourth field stays null.
        if (n % 8 == 1) {
            flexible.add({machine.code, QStringLiteral("400 V"), QStringLiteral("%1 kW").arg(dice.between(5, 60)),
                          QStringLiteral("Coolant emulsion 6 %"), QVariant()});
        }
        ++n;
    }
}

} // namespace torvel
