/*
 * Builds the three work-order query screens as constant definitions. Each one starts from the same
 * work-order columns and appends its own columns, joins and a WHERE line. It then adds the six
 * shared first-row filter boxes, a second row of its own and its grid columns. The helpers below
 * only fill QueryFilter and QueryColumn records. Each public accessor builds its definition on the
 * first call and hands out that same object afterwards, and all() returns the three in a fixed
 * order.
 */
#include "WorkOrderQueries.h"

#include "texts/ProductionMessages.h"

namespace torvel {

namespace {
// The columns every work-order statement starts with.
const QStringList selectedWorkOrderColumns{
    QStringLiteral("SELECT dbo.ProductionWorkOrder.RecordID, dbo.ProductionWorkOrder.WorkOrderNo, "
                   "dbo.ProductionWorkOrder.StockCode, dbo.Inventory.InventoryName,"),
    QStringLiteral("  dbo.Inventory.PartCode, dbo.InventoryUnitOfMeasurement.UnitName, dbo.ProductionWorkOrder.RoutingCode,"),
    QStringLiteral("  dbo.ProductionRoutingPlan.RoutingDescription, dbo.ProductionWorkOrder.SalesOrderID, "
                   "dbo.ProductionWorkOrder.LotNo,"),
    QStringLiteral("  dbo.ProductionWorkOrder.WorkOrderTypeID, dbo.ProductionWorkOrder.Quantity, "
                   "dbo.ProductionWorkOrder.BOMCode,"),
    QStringLiteral("  dbo.ProductionWorkOrder.Priority, dbo.ProductionWorkOrder.Status, "
                   "dbo.ProductionWorkOrder.ScheduledDate,"),
};

// Makes one filter box whose widget name is prefix plus stem, e.g. "WOQuery" + "ProductEdit" gives
// "WOQueryProductEdit", so the same stem can appear on all three screens without clashing. With no
// further arguments the box is a plain text box with no chooser dialog.
QueryFilter filter(const QString& prefix, const QString& caption, const QString& stem, int row, int position,
                   const QString& condition, FilterDialog dialog = FilterDialog::None,
                   FilterValue value = FilterValue::Text, FilterBox box = FilterBox::Text)
{
    // The members go in this order: caption, widget name, row, position, condition, dialog, value
    // kind and box kind.
    return QueryFilter{caption, prefix + stem, row, position, condition, dialog, value, box};
}

// The six boxes of the first row, the same on the three screens, in the
// order their conditions come.
QList<QueryFilter> firstRow(const QString& prefix)
{
    // Every condition starts with AND and ends with an opening quote, so it follows the WHERE line
    // that each screen's base statement ends with. The two date boxes both test ScheduledDate, one
    // with >= and one with <=. Filled together, they keep work orders scheduled between the two
    // values, both ends included. Work Order Type and Work Order # take whole numbers; the others
    // take text or a date.
    return {
        filter(prefix, QStringLiteral("Product"), QStringLiteral("ProductEdit"), 0, 0,
               QStringLiteral("AND dbo.ProductionWorkOrder.StockCode ='"), FilterDialog::Part),
        filter(prefix, QStringLiteral("Start Date"), QStringLiteral("StartDateEdit"), 0, 1,
               QStringLiteral("AND dbo.ProductionWorkOrder.ScheduledDate >='"), FilterDialog::Date,
               FilterValue::Date),
        filter(prefix, QStringLiteral("Start Date"), QStringLiteral("EndDateEdit"), 0, 2,
               QStringLiteral("AND dbo.ProductionWorkOrder.ScheduledDate <='"), FilterDialog::Date,
               FilterValue::Date),
        filter(prefix, QStringLiteral("Work Order Type"), QStringLiteral("WorkOrderTypeEdit"), 0, 3,
               QStringLiteral("AND dbo.ProductionWorkOrder.WorkOrderTypeID ='"), FilterDialog::WorkOrderType,
               FilterValue::WholeNumber),
        filter(prefix, QStringLiteral("Lot No"), QStringLiteral("LotNoEdit"), 0, 4,
               QStringLiteral("AND dbo.ProductionWorkOrder.LotNo ='")),
        filter(prefix, QStringLiteral("Work Order #"), QStringLiteral("WorkOrderNoEdit"), 0, 5,
               QStringLiteral("AND dbo.ProductionWorkOrder.WorkOrderNo ='"), FilterDialog::None,
               FilterValue::WholeNumber),
    };
}

QueryFilter department(const QString& prefix, int position)
{
    // Department always sits on the second row. The caller picks its position because each screen
    // arranges that row differently.
    return filter(prefix, QStringLiteral("Department"), QStringLiteral("DepartmentEdit"), 1, position,
                  QStringLiteral("AND dbo.ProductionWorkOrder.DepartmentNo ='"), FilterDialog::Department);
}

QueryFilter priority(const QString& prefix, int position)
{
    // Priority and Status use their own box kinds, FilterBox::Priority and FilterBox::Status,
    // instead of a text box, and both leave the position to the caller.
    return filter(prefix, QStringLiteral("Priority"), QStringLiteral("PriorityCombo"), 1, position,
                  QStringLiteral("AND  dbo.ProductionWorkOrder.Priority = '"), FilterDialog::None, FilterValue::Text,
                  FilterBox::Priority);
}

QueryFilter status(const QString& prefix, int position)
{
    return filter(prefix, QStringLiteral("Status"), QStringLiteral("StatusCombo"), 1, position,
                  QStringLiteral("AND  dbo.ProductionWorkOrder.Status = '"), FilterDialog::None, FilterValue::Text,
                  FilterBox::Status);
}

QueryColumn column(const QString& field, const QString& caption, FieldType type = FieldType::String)
{
    // The fourth member is false for every column built here. Only workOrderNumber sets it to
    // true.
    return QueryColumn{field, caption, type, false};
}

QueryColumn workOrderNumber()
{
    // The work-order number is typed Integer and is the only column whose fourth member is true.
    // It opens the column list of all three screens.
    return QueryColumn{QStringLiteral("WorkOrderNo"), QStringLiteral("WO #"), FieldType::Integer, true};
}

QueryDefinition makeWorkOrderQuery()
{
    // This prefix becomes part of the widget name of every filter box on the screen, through
    // filter().
    const QString prefix = QStringLiteral("WOQuery");
    // The trailing empty members are filled in below.
    QueryDefinition definition{QStringLiteral("Work Order Query"), QStringLiteral("WorkOrderQueryScreen"), prefix,
                               QStringLiteral("WOQS"), msg::StrWorkOrderQuery, {}, {}, {}};
    // The shared column lines end with a comma, so each screen must append at least one column
    // before its FROM line.
    definition.baseLines = selectedWorkOrderColumns;
    // The nested joins keep every work order: the plan is RIGHT-joined onto the work order with
    // its department LEFT-joined, and Inventory with its unit is LEFT-joined by StockCode. A
    // missing plan, department or product therefore leaves those columns empty instead of dropping
    // the row. The closing WHERE keeps rows that have a RecordID and gives the filters' AND
    // conditions a clause to follow.
    definition.baseLines << QStringLiteral("  dbo.ProductionWorkOrder.DepartmentNo, dbo.Department.DepartmentName, "
                                           "dbo.ProductionWorkOrder.StartDate")
                         << QStringLiteral("FROM dbo.ProductionRoutingPlan RIGHT OUTER JOIN")
                         << QStringLiteral("  dbo.ProductionWorkOrder LEFT OUTER JOIN")
                         << QStringLiteral("  dbo.Department ON dbo.ProductionWorkOrder.DepartmentNo = "
                                           "dbo.Department.DepartmentNo ON")
                         << QStringLiteral("  dbo.ProductionRoutingPlan.RoutingCode = dbo.ProductionWorkOrder.RoutingCode "
                                           "LEFT OUTER JOIN")
                         << QStringLiteral("  dbo.InventoryUnitOfMeasurement RIGHT OUTER JOIN")
                         << QStringLiteral("  dbo.Inventory ON dbo.InventoryUnitOfMeasurement.UnitCode = "
                                           "dbo.Inventory.UnitCode ON")
                         << QStringLiteral("  dbo.ProductionWorkOrder.StockCode = dbo.Inventory.StockCode")
                         << QStringLiteral("WHERE dbo.ProductionWorkOrder.RecordID is not null");
    definition.filters = firstRow(prefix);
    // Second row: Routing at position 0, then department, priority and status at positions 1 to 3.
    definition.filters << filter(prefix, QStringLiteral("Routing"), QStringLiteral("RoutingEdit"), 1, 0,
                                 QStringLiteral("AND dbo.ProductionWorkOrder.RoutingCode ='"),
                                 FilterDialog::RoutingPlan)
                       << department(prefix, 1) << priority(prefix, 2) << status(prefix, 3);
    // StartDate and DepartmentName come from the columns this screen adds to the shared list, so
    // only this grid shows them.
    definition.columns = {
        workOrderNumber(),
        column(QStringLiteral("ScheduledDate"), QStringLiteral("Scheduled"), FieldType::DateTime),
        column(QStringLiteral("StartDate"), QStringLiteral("Start Date"), FieldType::DateTime),
        column(QStringLiteral("StockCode"), QStringLiteral("Stock Code")),
        column(QStringLiteral("InventoryName"), QStringLiteral("Product Inventory Name")),
        column(QStringLiteral("PartCode"), QStringLiteral("Part Code")),
        column(QStringLiteral("Quantity"), QStringLiteral("Quantity"), FieldType::Float),
        column(QStringLiteral("UnitName"), QStringLiteral("Unit of Mea.")),
        column(QStringLiteral("RoutingCode"), QStringLiteral("Routing Code")),
        column(QStringLiteral("RoutingDescription"), QStringLiteral("Routing Description")),
        column(QStringLiteral("LotNo"), QStringLiteral("Lot No")),
        column(QStringLiteral("Priority"), QStringLiteral("Priority")),
        column(QStringLiteral("Status"), QStringLiteral("Status")),
        column(QStringLiteral("DepartmentName"), QStringLiteral("Department Name")),
    };
    return definition;
}

QueryDefinition makePartsQuery()
{
    const QString prefix = QStringLiteral("WOPartQuery");
    QueryDefinition definition{QStringLiteral("Parts Query"), QStringLiteral("PartsQueryScreen"), prefix,
                               QStringLiteral("WOPartQS"), msg::StrComponentPartQuery, {}, {}, {}};
    definition.baseLines = selectedWorkOrderColumns;
    // The component's names come from the aliases Inventory_1 and InventoryUnitOfMeasurement_1 and
    // are renamed Components..., so they do not clash with the product's StockCode, InventoryName
    // and UnitName from the shared columns. The picking list is RIGHT-joined onto the work order,
    // but the WHERE on the picking line's StockCode then drops work orders that have no lines.
    // That gives one row per picking line: a work order with three lines gives three rows
    // repeating its columns, and one with no lines gives no row.
    definition.baseLines
        << QStringLiteral("  dbo.ProductionWorkOrderPickingList.StockCode AS ComponentsStockCode, "
                          "dbo.ProductionWorkOrderPickingList.Required,")
        << QStringLiteral("  dbo.ProductionWorkOrderPickingList.Requested, Inventory_1.InventoryName AS "
                          "ComponentsInventoryName,")
        << QStringLiteral("  InventoryUnitOfMeasurement_1.UnitName AS ComponentsUnitName")
        << QStringLiteral("FROM dbo.Inventory Inventory_1 RIGHT OUTER JOIN")
        << QStringLiteral("  dbo.InventoryUnitOfMeasurement InventoryUnitOfMeasurement_1 RIGHT OUTER JOIN")
        << QStringLiteral("  dbo.ProductionWorkOrderPickingList ON InventoryUnitOfMeasurement_1.UnitCode = "
                          "dbo.ProductionWorkOrderPickingList.UnitCode ON")
        << QStringLiteral("  Inventory_1.StockCode = dbo.ProductionWorkOrderPickingList.StockCode RIGHT OUTER JOIN")
        << QStringLiteral("  dbo.ProductionWorkOrder ON dbo.ProductionWorkOrderPickingList.WorkOrderID = "
                          "dbo.ProductionWorkOrder.RecordID LEFT OUTER JOIN")
        << QStringLiteral("  dbo.ProductionRoutingPlan ON dbo.ProductionWorkOrder.RoutingCode = "
                          "dbo.ProductionRoutingPlan.RoutingCode LEFT OUTER JOIN")
        << QStringLiteral("  dbo.InventoryUnitOfMeasurement RIGHT OUTER JOIN")
        << QStringLiteral("  dbo.Inventory ON dbo.InventoryUnitOfMeasurement.UnitCode = dbo.Inventory.UnitCode ON")
        << QStringLiteral("  dbo.ProductionWorkOrder.StockCode = dbo.Inventory.StockCode")
        << QStringLiteral("WHERE dbo.ProductionWorkOrderPickingList.StockCode IS NOT NULL");
    // The Component Part box below filters on the picking line's StockCode, while the shared
    // Product box filters on the work order's own StockCode.
    definition.filters = firstRow(prefix);
    // Status is appended before priority, but the explicit positions put priority at 2 and status
    // at 3, as on the Work Order Query.
    definition.filters << filter(prefix, QStringLiteral("Component Part"), QStringLiteral("ComponentPartEdit"), 1, 0,
                                 QStringLiteral("AND dbo.ProductionWorkOrderPickingList.StockCode ='"),
                                 FilterDialog::Part)
                       << department(prefix, 1) << status(prefix, 3) << priority(prefix, 2);
    // Required and Requested are the picking line's amounts and are typed Float, shown beside the
    // product's own Quantity.
    definition.columns = {
        workOrderNumber(),
        column(QStringLiteral("ScheduledDate"), QStringLiteral("Date"), FieldType::DateTime),
        column(QStringLiteral("StockCode"), QStringLiteral("Stock Code")),
        column(QStringLiteral("InventoryName"), QStringLiteral("Product Inventory Name")),
        column(QStringLiteral("Quantity"), QStringLiteral("Quantity"), FieldType::Float),
        column(QStringLiteral("UnitName"), QStringLiteral("Unit of Mea.")),
        column(QStringLiteral("ComponentsStockCode"), QStringLiteral("Comp.Stock Code")),
        column(QStringLiteral("ComponentsInventoryName"), QStringLiteral("Component Inventory Name")),
        column(QStringLiteral("Required"), QStringLiteral("Required"), FieldType::Float),
        column(QStringLiteral("Requested"), QStringLiteral("Requested"), FieldType::Float),
        column(QStringLiteral("ComponentsUnitName"), QStringLiteral("Unit of Mea.")),
        column(QStringLiteral("RoutingDescription"), QStringLiteral("Routing Description")),
    };
    return definition;
}

QueryDefinition makeOperationsQuery()
{
    const QString prefix = QStringLiteral("WOOperationQuery");
    QueryDefinition definition{QStringLiteral("Operations Query"), QStringLiteral("OperationsQueryScreen"), prefix,
                               QStringLiteral("WOOperationQS"), msg::StrOperationsQuery, {}, {}, {}};
    // Routing lines join the standard operation by OperationCode. The WHERE on
    // StandardOperationCode keeps only lines whose code matches a standard operation, so work
    // orders without routing lines drop out and each row is one line.
    definition.baseLines = selectedWorkOrderColumns;
    // The grid's "Department" column reads the department's name, so the
    // statement joins the department as the Work Order Query does.
    definition.baseLines
        << QStringLiteral("  dbo.ProductionWorkOrderRouting.OrderNo, dbo.ProductionWorkOrderRouting.ScheduledStart,")
        << QStringLiteral("  dbo.ProductionStandardOperation.StandardOperationCode, "
                          "dbo.ProductionStandardOperation.StandardOperationName,")
        << QStringLiteral("  dbo.ProductionWorkOrderRouting.MachineCode, dbo.Department.DepartmentName")
        << QStringLiteral("FROM dbo.ProductionWorkOrder LEFT OUTER JOIN")
        << QStringLiteral("  dbo.ProductionStandardOperation RIGHT OUTER JOIN")
        << QStringLiteral("  dbo.ProductionWorkOrderRouting ON dbo.ProductionStandardOperation.StandardOperationCode = "
                          "dbo.ProductionWorkOrderRouting.OperationCode ON")
        << QStringLiteral("  dbo.ProductionWorkOrder.RecordID = dbo.ProductionWorkOrderRouting.WorkOrderID LEFT OUTER JOIN")
        << QStringLiteral("  dbo.ProductionRoutingPlan ON dbo.ProductionWorkOrder.RoutingCode = "
                          "dbo.ProductionRoutingPlan.RoutingCode LEFT OUTER JOIN")
        << QStringLiteral("  dbo.InventoryUnitOfMeasurement RIGHT OUTER JOIN")
        << QStringLiteral("  dbo.Inventory ON dbo.InventoryUnitOfMeasurement.UnitCode = dbo.Inventory.UnitCode ON")
        << QStringLiteral("  dbo.ProductionWorkOrder.StockCode = dbo.Inventory.StockCode LEFT OUTER JOIN")
        << QStringLiteral("  dbo.Department ON dbo.ProductionWorkOrder.DepartmentNo = dbo.Department.DepartmentNo")
        << QStringLiteral("WHERE dbo.ProductionStandardOperation.StandardOperationCode is not null");
    // Second row: Operation and Machine filter on the routing line's own codes, Routing repeats
    // the work order's plan, there is no priority box, and status moves to position 4.
    definition.filters = firstRow(prefix);
    definition.filters << filter(prefix, QStringLiteral("Operation"), QStringLiteral("OperationEdit"), 1, 0,
                                 QStringLiteral("AND dbo.ProductionWorkOrderRouting.OperationCode ='"),
                                 FilterDialog::Operation)
                       << department(prefix, 1)
                       << filter(prefix, QStringLiteral("Machine"), QStringLiteral("MachineEdit"), 1, 2,
                                 QStringLiteral("AND dbo.ProductionWorkOrderRouting.MachineCode ='"),
                                 FilterDialog::Equipment)
                       << filter(prefix, QStringLiteral("Routing"), QStringLiteral("RoutingEdit"), 1, 3,
                                 QStringLiteral("AND  dbo.ProductionWorkOrder.RoutingCode ='"),
                                 FilterDialog::RoutingPlan)
                       << status(prefix, 4);
    // Start is the routing line's ScheduledStart, while Date is the work order's ScheduledDate.
    // OrderNo and MachineCode are selected but not shown.
    definition.columns = {
        workOrderNumber(),
        column(QStringLiteral("ScheduledDate"), QStringLiteral("Date"), FieldType::DateTime),
        column(QStringLiteral("StockCode"), QStringLiteral("Stock Code")),
        column(QStringLiteral("InventoryName"), QStringLiteral("Product Inventory Name")),
        column(QStringLiteral("StandardOperationCode"), QStringLiteral("Op.Code")),
        column(QStringLiteral("StandardOperationName"), QStringLiteral("Operation Name")),
        column(QStringLiteral("ScheduledStart"), QStringLiteral("Start"), FieldType::DateTime),
        column(QStringLiteral("RoutingDescription"), QStringLiteral("Routing Description")),
        column(QStringLiteral("LotNo"), QStringLiteral("Lot No")),
        column(QStringLiteral("Status"), QStringLiteral("Status")),
        column(QStringLiteral("Priority"), QStringLiteral("Priority")),
        column(QStringLiteral("DepartmentName"), QStringLiteral("Department")),
    };
    return definition;
}
} // namespace

namespace WorkOrderQueries {
const QueryDefinition& workOrderQuery()
{
    // A function-local static is built on the first call only, with its initialization safe across
    // threads. The returned reference stays valid until the program exits.
    static const QueryDefinition definition = makeWorkOrderQuery();
    return definition;
}

const QueryDefinition& partsQuery()
{
    // Built once on the first call, like workOrderQuery.
    static const QueryDefinition definition = makePartsQuery();
    return definition;
}

const QueryDefinition& operationsQuery()
{
    // Built once on the first call, like workOrderQuery.
    static const QueryDefinition definition = makeOperationsQuery();
    return definition;
}

// Returns pointers to the three statics in the order work order, parts, operations. The call
// builds any definition not built yet.
QList<const QueryDefinition*> all() { return {&workOrderQuery(), &partsQuery(), &operationsQuery()}; }
} // namespace WorkOrderQueries

} // namespace torvel
