/*
 * Lays out the Feedback group over the workshop FeedbackDS in three columns of rows and wires its
 * eight "?" buttons. Six of them open a lookup dialog and pass the chosen code to writeChosen for
 * a code field. The other two let the user pick a moment through chooseDate. The user picks codes
 * such as FeedbackTypeID, while the group shows the matching name fields, such as
 * FeedbackTypeName, beside the buttons.
 */
#include "FeedbackFieldsGroup.h"

#include "data/ProductionDataModule.h"
#include "data/WorkshopData.h"
#include "lookups/LookupCalls.h"

#include <QLabel>
#include <QToolButton>

namespace torvel {

FeedbackFieldsGroup::FeedbackFieldsGroup(ProductionDataModule& module, QWidget* parent)
    : FieldsGroup(QStringLiteral("FeedbackGroup"), QStringLiteral("Feedback"), *module.workshop().FeedbackDS, parent)
{

    // The buttons are created before the rows so that each addRow call can place its button beside
    // the field it serves.
    auto* stockBtn = lookupButton(QStringLiteral("FBStockCodeBtn"));
    auto* typeBtn = lookupButton(QStringLiteral("FBTypeBtn"));
    auto* operationBtn = lookupButton(QStringLiteral("FBOperationBtn"));
    auto* workCenterBtn = lookupButton(QStringLiteral("FBWorkCenterBtn"));
    auto* machineBtn = lookupButton(QStringLiteral("FBMachineBtn"));
    auto* employeeBtn = lookupButton(QStringLiteral("FBEmployeeBtn"));
    auto* startBtn = lookupButton(QStringLiteral("FBStartTimeBtn"));
    auto* endBtn = lookupButton(QStringLiteral("FBEndTimeBtn"));

    // This label is parented to the group and passed as the Rate row's trailing widget. A nullptr
    // fills the button slot because Rate has no "?" button.
    auto* hours = new QLabel(QStringLiteral("hours"), this);
    hours->setObjectName(QStringLiteral("FBRateUnitLabel"));

    // addRow takes the row first, then the column. Column 0 holds receipt to unit in rows 0 to 5,
    // column 1 holds type to shift, and column 2 holds the two times plus the Downtimes and Rate
    // figures.
    addRow(0, 0, QStringLiteral("Receipt #"), lineEdit(QStringLiteral("FBReceiptNoEdit"), "ReceiptNo", true));
    addRow(1, 0, QStringLiteral("Work Order"), lineEdit(QStringLiteral("FBWorkOrderNoEdit"), "WorkOrderNo"));
    addRow(2, 0, QStringLiteral("Stock Code"), lineEdit(QStringLiteral("FBStockCodeEdit"), "StockCode"), stockBtn);
    // Product Name and Unit Of Mea. are shown as labels, not edits. They come from the record's
    // looked-up names, so the stock code decides them.
    addRow(3, 0, QStringLiteral("Product Name"), label(QStringLiteral("FBProductNameLabel"), "ProductName"));
    addRow(4, 0, QStringLiteral("Quantity"), lineEdit(QStringLiteral("FBQuantityEdit"), "Quantity"));
    addRow(5, 0, QStringLiteral("Unit Of Mea."), label(QStringLiteral("FBUnitNameLabel"), "UnitName"));
    addRow(0, 1, QStringLiteral("Type"), label(QStringLiteral("FBTypeNameLabel"), "FeedbackTypeName"), typeBtn);
    addRow(1, 1, QStringLiteral("Operation"), label(QStringLiteral("FBOperationNameLabel"), "OperationName"),
           operationBtn);
    addRow(2, 1, QStringLiteral("Work Center"), label(QStringLiteral("FBWorkCenterNameLabel"), "WorkCenterName"),
           workCenterBtn);
    addRow(3, 1, QStringLiteral("Machine"), label(QStringLiteral("FBMachineNameLabel"), "MachineName"), machineBtn);
    addRow(4, 1, QStringLiteral("Employee"), label(QStringLiteral("FBEmployeeNameLabel"), "EmployeeName"),
           employeeBtn);
    addRow(5, 1, QStringLiteral("Shift"), lineEdit(QStringLiteral("FBShiftEdit"), "Shift"));
    addRow(0, 2, QStringLiteral("Start Time"), dateEdit(QStringLiteral("FBStartTimeEdit"), "StartTime", true), startBtn);
    addRow(1, 2, QStringLiteral("End Time"), dateEdit(QStringLiteral("FBEndTimeEdit"), "EndTime", true), endBtn);
    // Downtimes is an ordinary edit. DowntimeTotals::apply keeps a total typed in the current edit
    // and otherwise replaces it with the total of the stored downtime rows.
    addRow(2, 2, QStringLiteral("Downtimes"), lineEdit(QStringLiteral("FBDowntimesEdit"), "Downtimes"));
    addRow(3, 2, QStringLiteral("Time/Qua. Rate"), lineEdit(QStringLiteral("FBRateEdit"), "Rate"), nullptr, hours);

    // Each handler captures module by reference, so the module must outlive this group. Every
    // handler hands its lookup's answer to writeChosen together with the code field that answer
    // belongs to.
    connect(stockBtn, &QToolButton::clicked, this, [this, &module] {
        writeChosen(QStringLiteral("StockCode"), Lookups::partLookup(this, module));
    });
    // The type button writes FeedbackTypeID, while the label beside it shows FeedbackTypeName.
    connect(typeBtn, &QToolButton::clicked, this, [this, &module] {
        writeChosen(QStringLiteral("FeedbackTypeID"), Lookups::feedbackTypeLookup(this, module));
    });
    connect(operationBtn, &QToolButton::clicked, this, [this, &module] {
        writeChosen(QStringLiteral("OperationCode"), Lookups::operationLookup(this, module));
    });
    connect(workCenterBtn, &QToolButton::clicked, this, [this, &module] {
        writeChosen(QStringLiteral("WorkCenterCode"), Lookups::workCenterLookup(this, module));
    });
    // The machine button opens the equipment lookup and writes MachineCode.
    connect(machineBtn, &QToolButton::clicked, this, [this, &module] {
        writeChosen(QStringLiteral("MachineCode"), Lookups::equipmentLookup(this, module));
    });
    connect(employeeBtn, &QToolButton::clicked, this, [this, &module] {
        writeChosen(QStringLiteral("EmployeeCode"), Lookups::employeeLookup(this, module));
    });
    // The two date buttons write no code. chooseDate fills StartTime or EndTime directly.
    connect(startBtn, &QToolButton::clicked, this, [this] { chooseDate(QStringLiteral("StartTime")); });
    connect(endBtn, &QToolButton::clicked, this, [this] { chooseDate(QStringLiteral("EndTime")); });
}

} // namespace torvel
