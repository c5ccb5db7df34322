/*
 * Lays out the editable fields of the current work order in a grid bound to the module's WODS
 * source and wires each "?" button to the dialog that fills its field. A key-field button writes
 * the chosen code or ID into the record, while the label beside it shows the matching name field;
 * a date button opens a chooser for its own field. Choosing a routing plan also emits
 * routingPlanChosen, but only after the code is written, so a listener finds the new code in the
 * record.
 */
#include "WorkOrderFieldsGroup.h"

#include "data/ProductionDataModule.h"
#include "data/WorkOrderData.h"
#include "lookups/LookupCalls.h"
#include "widgets/DataComboBox.h"

#include <QToolButton>

namespace torvel {

namespace {
// Builds a combo offering a fixed list of values and bound to one field of the source, e.g. field
// Priority with Low, Normal and High.
QWidget* valueList(QWidget* parent, DataSource& source, const QString& name, const QString& field,
                   const QStringList& values)
{
    auto* combo = new DataComboBox(parent);
    combo->setObjectName(name);
    combo->setValues(values);
    combo->bind(source, field);
    return combo;
}
} // namespace

WorkOrderFieldsGroup::WorkOrderFieldsGroup(ProductionDataModule& module, QWidget* parent)
    : FieldsGroup(QStringLiteral("WorkOrderGroup"), QStringLiteral("Work Order"), *module.workOrders().WODS, parent)
{

    // The buttons are created first because addRow takes each one as the widget placed after its
    // field.
    auto* typeBtn = lookupButton(QStringLiteral("WOTypeBtn"));
    auto* stockBtn = lookupButton(QStringLiteral("StockCodeBtn"));
    auto* departmentBtn = lookupButton(QStringLiteral("DepartmentBtn"));
    auto* routingBtn = lookupButton(QStringLiteral("RoutingPlanBtn"));
    auto* scheduledBtn = lookupButton(QStringLiteral("ScheduledDateBtn"));
    auto* startBtn = lookupButton(QStringLiteral("StartDateBtn"));
    auto* endBtn = lookupButton(QStringLiteral("EndDateBtn"));

    // The first two numbers are the grid row and column: rows 0 to 3 hold three fields each, and
    // row 4 holds only Start Date and End Date.
    addRow(0, 0, QStringLiteral("Work Order #"), lineEdit(QStringLiteral("WorkOrderNoEdit"), "WorkOrderNo", true));
    addRow(0, 1, QStringLiteral("Lot No"), lineEdit(QStringLiteral("LotNoEdit"), "LotNo"));
    // The label shows a name field such as WorkOrderTypeName, while the button beside it writes
    // the key field, WorkOrderTypeID, and not the name.
    addRow(0, 2, QStringLiteral("Work Order Type"), label(QStringLiteral("WOTypeNameLabel"), "WorkOrderTypeName"),
           typeBtn);
    addRow(1, 0, QStringLiteral("Priority"),
           valueList(this, source(), QStringLiteral("PriorityCombo"), QStringLiteral("Priority"),
                     {QStringLiteral("Low"), QStringLiteral("Normal"), QStringLiteral("High")}));
    addRow(1, 1, QStringLiteral("Status"),
           valueList(this, source(), QStringLiteral("StatusCombo"), QStringLiteral("Status"),
                     {QStringLiteral("Pending"), QStringLiteral("Active"), QStringLiteral("Completed"),
                      QStringLiteral("Cancelled")}));
    addRow(1, 2, QStringLiteral("Stock Code"), lineEdit(QStringLiteral("StockCodeEdit"), "StockCode"), stockBtn);
    addRow(2, 0, QStringLiteral("Product Name"), label(QStringLiteral("ProductNameLabel"), "ProductName"));
    addRow(2, 1, QStringLiteral("Quantity"), lineEdit(QStringLiteral("QuantityEdit"), "Quantity"));
    addRow(2, 2, QStringLiteral("Unit Of Mea."), label(QStringLiteral("UnitNameLabel"), "UnitName"));
    addRow(3, 0, QStringLiteral("Department"), label(QStringLiteral("DepartmentNameLabel"), "DepartmentName"),
           departmentBtn);
    addRow(3, 1, QStringLiteral("Standard Routing Plan"),
           label(QStringLiteral("RoutingPlanNameLabel"), "RoutingPlanName"), routingBtn);
    addRow(3, 2, QStringLiteral("Scheduled Date"),
           dateEdit(QStringLiteral("ScheduledDateEdit"), "ScheduledDate", false), scheduledBtn);
    addRow(4, 0, QStringLiteral("Start Date"), dateEdit(QStringLiteral("StartDateEdit"), "StartDate", false), startBtn);
    addRow(4, 1, QStringLiteral("End Date"), dateEdit(QStringLiteral("EndDateEdit"), "EndDate", false), endBtn);

    // Each lambda keeps module by reference, so the data module must outlive this group.
    connect(typeBtn, &QToolButton::clicked, this, [this, &module] {
        // This button and the stock and department buttons hand their lookup's result to
        // writeChosen whatever it is.
        writeChosen(QStringLiteral("WorkOrderTypeID"), Lookups::workOrderTypeLookup(this, module));
    });
    connect(stockBtn, &QToolButton::clicked, this, [this, &module] {
        writeChosen(QStringLiteral("StockCode"), Lookups::partLookup(this, module));
    });
    connect(departmentBtn, &QToolButton::clicked, this, [this, &module] {
        writeChosen(QStringLiteral("DepartmentNo"), Lookups::departmentLookup(this, module));
    });
    connect(routingBtn, &QToolButton::clicked, this, [this, &module] {
        // When the plan lookup returns no code, nothing is written and no signal goes out, so
        // routing lines are generated only after a plan was really chosen.
        const Lookups::Code plan = Lookups::routingPlanLookup(this, module);
        if (plan) {
            writeChosen(QStringLiteral("RoutingCode"), *plan);
            // Emitted after the write, so the routing generator reads the new RoutingCode from the
            // record.
            emit routingPlanChosen();
        }
    });
    // Each date button passes the name of the field its chooser fills.
    connect(scheduledBtn, &QToolButton::clicked, this, [this] { chooseDate(QStringLiteral("ScheduledDate")); });
    connect(startBtn, &QToolButton::clicked, this, [this] { chooseDate(QStringLiteral("StartDate")); });
    connect(endBtn, &QToolButton::clicked, this, [this] { chooseDate(QStringLiteral("EndDate")); });
}

} // namespace torvel
