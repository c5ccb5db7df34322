/*
 * Defines the four labor feedback query screens: operation times, part moves, reworks/rejects and
 * downtimes. Each maker starts from feedbackScreen's shared settings and takes the shared select
 * columns. It then appends its own select, join and base WHERE lines, and lists its filter boxes
 * through Boxes and its grid columns. The last two makers also add a chart. Every filter condition
 * starts with AND so it can follow the base WHERE line. The public functions build each definition
 * once and hand out references to that single copy.
 */
#include "FeedbackQueries.h"

#include "texts/ProductionMessages.h"

namespace torvel {

namespace {
// The columns every feedback statement starts with (the Move Query's first
// line has two blanks after SELECT).
QStringList selectedFeedbackColumns(const QString& select)
{
    // Each line ends with a comma, so the caller's first appended line continues the select list.
    // The caller's prefix is joined to the first column without a space of its own, which is why
    // callers pass "SELECT " with its trailing blank.
    return {
        select + QStringLiteral("dbo.ProductionLaborFeedback.RecordID, dbo.ProductionLaborFeedback.ReceiptNo, "
                                "dbo.ProductionLaborFeedback.WorkOrderNo,"),
        QStringLiteral("dbo.ProductionLaborFeedback.StockCode, dbo.Inventory.InventoryName, "
                       "dbo.ProductionStandardOperation.StandardOperationCode,"),
        QStringLiteral("dbo.ProductionStandardOperation.StandardOperationName, dbo.ProductionWorkCenter.WorkCenterCode, "
                       "dbo.ProductionWorkCenter.WorkCenterName,"),
        QStringLiteral("dbo.ProductionLaborFeedback.MachineCode, dbo.Equipment.Description, dbo.Employee.EmployeeNo, "
                       "dbo.Employee.FullName,"),
        QStringLiteral("dbo.ProductionLaborFeedback.Shift, dbo.ProductionLaborFeedback.StartTime, "
                       "dbo.ProductionLaborFeedback.EndTime,"),
    };
}

// The boxes the four screens share, each placed where its screen shows it.
class Boxes {
public:
    // The prefix is the screen's dataset name, and make() puts it before every stem. For example,
    // "LaborOperationTimeQuery" and "ProductEdit" give the object name
    // "LaborOperationTimeQueryProductEdit".
    explicit Boxes(QString prefix) : m_prefix(std::move(prefix)) {}

    // The product box opens the part dialog. Each screen passes the stock code column it filters
    // by, and the downtime screen also passes its own caption, "Stock Code".
    QueryFilter product(int row, int position, const QString& condition,
                        const QString& caption = QStringLiteral("Product")) const
    {
        return make(caption, QStringLiteral("ProductEdit"), row, position, condition, FilterDialog::Part);
    }
    // A second part box with a caller-given caption and stem, used for the component part of moves
    // and the defected part of rejects.
    QueryFilter part(const QString& caption, const QString& stem, int row, int position, const QString& condition) const
    {
        return make(caption, stem, row, position, condition, FilterDialog::Part);
    }
    // Both date boxes sit in row 0, share the caption "Start Date" and bound the work order's
    // ScheduledDate. This box bounds it from below with >= and upperDate bounds it from above with
    // <=, and both take date values.
    QueryFilter lowerDate(int position) const
    {
        return make(QStringLiteral("Start Date"), QStringLiteral("StartDateEdit"), 0, position,
                    QStringLiteral("AND dbo.ProductionWorkOrder.ScheduledDate >='"), FilterDialog::Date,
                    FilterValue::Date);
    }
    QueryFilter upperDate(int position) const
    {
        return make(QStringLiteral("Start Date"), QStringLiteral("EndDateEdit"), 0, position,
                    QStringLiteral("AND dbo.ProductionWorkOrder.ScheduledDate <='"), FilterDialog::Date,
                    FilterValue::Date);
    }
    // Lot no, shift and employee sit in row 0 with the dates; only the position comes from the
    // screen. Lot no and shift use make's defaults: a text box, text values and no dialog.
    QueryFilter lotNo(int position) const
    {
        return make(QStringLiteral("Lot No"), QStringLiteral("LotNoEdit"), 0, position,
                    QStringLiteral("AND dbo.ProductionWorkOrder.LotNo ='"));
    }
    QueryFilter shift(int position) const
    {
        return make(QStringLiteral("Shift"), QStringLiteral("ShiftEdit"), 0, position,
                    QStringLiteral("AND dbo.ProductionLaborFeedback.Shift ='"));
    }
    QueryFilter employee(int position) const
    {
        return make(QStringLiteral("Employee"), QStringLiteral("EmployeeEdit"), 0, position,
                    QStringLiteral("AND dbo.ProductionLaborFeedback.EmployeeCode ='"), FilterDialog::Employee);
    }
    // Operation, work center, machine and work order number always sit in row 1; each screen
    // passes only the position.
    QueryFilter operation(int position) const
    {
        return make(QStringLiteral("Operation Code"), QStringLiteral("OperationEdit"), 1, position,
                    QStringLiteral("AND dbo.ProductionStandardOperation.StandardOperationCode ='"),
                    FilterDialog::Operation);
    }
    QueryFilter workCenter(int position) const
    {
        return make(QStringLiteral("Work Center"), QStringLiteral("WorkCenterEdit"), 1, position,
                    QStringLiteral("AND dbo.ProductionWorkCenter.WorkCenterCode ='"), FilterDialog::WorkCenter);
    }
    QueryFilter machine(int position) const
    {
        return make(QStringLiteral("Machine"), QStringLiteral("MachineEdit"), 1, position,
                    QStringLiteral("AND dbo.ProductionLaborFeedback.MachineCode ='"), FilterDialog::Equipment);
    }
    // A work order number box opens no dialog and takes whole-number values.
    QueryFilter workOrderNo(int position) const
    {
        return make(QStringLiteral("Work Order #"), QStringLiteral("WorkOrderNoEdit"), 1, position,
                    QStringLiteral("AND dbo.ProductionLaborFeedback.WorkOrderNo ='"), FilterDialog::None,
                    FilterValue::WholeNumber);
    }
    // Status alone takes its row from the caller and is built as a FilterBox::Status combo with
    // the stem "StatusCombo" instead of a text box.
    QueryFilter status(int row, int position) const
    {
        return make(QStringLiteral("Status"), QStringLiteral("StatusCombo"), row, position,
                    QStringLiteral("AND  dbo.ProductionWorkOrder.Status = '"), FilterDialog::None, FilterValue::Text,
                    FilterBox::Status);
    }
    // Every box is built here. The defaults give a text box with text values and no dialog. Each
    // condition the callers pass ends with an opening quote after the operator.
    QueryFilter make(const QString& caption, const QString& stem, int row, int position, const QString& condition,
                     FilterDialog dialog = FilterDialog::None, FilterValue value = FilterValue::Text,
                     FilterBox box = FilterBox::Text) const
    {
        return QueryFilter{caption, m_prefix + stem, row, position, condition, dialog, value, box};
    }

private:
    QString m_prefix;
};

// Grid columns default to string type, and the fourth member is false for every column built here.
QueryColumn column(const QString& field, const QString& caption, FieldType type = FieldType::String)
{
    return QueryColumn{field, caption, type, false};
}

// Fills the settings all four screens share: caption, object name, dataset, source, print title
// and orientation. The three trailing members start empty, and each maker fills in its own lines,
// boxes and columns afterwards.
QueryDefinition feedbackScreen(const QString& caption, const QString& objectName, const QString& dataset,
                               const QString& source, MessageKey title, QPageLayout::Orientation orientation)
{
    QueryDefinition definition{caption, objectName, dataset, source, title, {}, {}, {}};
    definition.orientation = orientation;
    definition.emptyBoxWhenNothingChosen = true;
    definition.target = RecordTarget::LaborFeedback;
    return definition;
}

// Returns one row per feedback record that has a receipt number. Every join is a LEFT OUTER JOIN
// from ProductionLaborFeedback, so a record whose work order, machine, work center, employee,
// operation or inventory row is missing still appears, with those fields null.
QueryDefinition makeOperationQuery()
{
    QueryDefinition definition =
        feedbackScreen(QStringLiteral("Operation Query"), QStringLiteral("OperationQueryScreen"),
                       QStringLiteral("LaborOperationTimeQuery"), QStringLiteral("LaborOperationTimeQS"),
                       msg::StrLaborOperationQuery, QPageLayout::Landscape);
    definition.baseLines = selectedFeedbackColumns(QStringLiteral("SELECT "));
    // These lines continue after the shared columns' trailing comma. The last selected field,
    // RoutingCode, has no comma because FROM follows it.
    definition.baseLines
        << QStringLiteral("dbo.ProductionLaborFeedback.Quantity, dbo.Inventory.UnitCode, dbo.Inventory.PartCode, "
                          "dbo.ProductionWorkOrder.LotNo,")
        << QStringLiteral("dbo.ProductionLaborFeedback.FeedbackTypeID, dbo.ProductionLaborFeedback.Downtimes, "
                          "dbo.ProductionLaborFeedback.Rate,")
        << QStringLiteral("dbo.ProductionWorkOrder.WorkOrderTypeID, dbo.ProductionWorkOrder.RoutingCode")
        << QStringLiteral("FROM dbo.ProductionLaborFeedback LEFT OUTER JOIN")
        << QStringLiteral("dbo.ProductionWorkOrder ON dbo.ProductionLaborFeedback.WorkOrderNo = "
                          "dbo.ProductionWorkOrder.WorkOrderNo LEFT OUTER JOIN")
        << QStringLiteral("dbo.Equipment ON dbo.ProductionLaborFeedback.MachineCode = dbo.Equipment.EquipmentCode "
                          "LEFT OUTER JOIN")
        << QStringLiteral("dbo.ProductionWorkCenter ON dbo.ProductionLaborFeedback.WorkCenterCode = "
                          "dbo.ProductionWorkCenter.WorkCenterCode LEFT OUTER JOIN")
        << QStringLiteral("dbo.Employee ON dbo.ProductionLaborFeedback.EmployeeCode = dbo.Employee.EmployeeNo "
                          "LEFT OUTER JOIN")
        << QStringLiteral("dbo.ProductionStandardOperation ON")
        << QStringLiteral("dbo.ProductionLaborFeedback.OperationCode = "
                          "dbo.ProductionStandardOperation.StandardOperationCode LEFT OUTER JOIN")
        << QStringLiteral("dbo.Inventory ON dbo.ProductionLaborFeedback.StockCode = dbo.Inventory.StockCode")
        << QStringLiteral("WHERE  dbo.ProductionLaborFeedback.ReceiptNo IS NOT NULL");
    const Boxes boxes(QStringLiteral("LaborOperationTimeQuery"));
    // This screen's product box filters the work order's StockCode. The other three screens filter
    // the feedback record's StockCode.
    definition.filters = {
        boxes.product(0, 0, QStringLiteral("AND dbo.ProductionWorkOrder.StockCode ='")),
        boxes.lowerDate(1),
        boxes.upperDate(2),
        boxes.lotNo(3),
        boxes.shift(5),
        boxes.workOrderNo(3),
        boxes.operation(0),
        boxes.employee(4),
        boxes.workCenter(1),
        boxes.machine(2),
        boxes.status(1, 4),
    };
    // Only these twelve fields become grid columns. Fields such as Downtimes, Rate, LotNo and
    // RoutingCode are selected but get no column here.
    definition.columns = {
        column(QStringLiteral("WorkOrderNo"), QStringLiteral("WO #"), FieldType::Integer),
        column(QStringLiteral("StockCode"), QStringLiteral("Stock Code")),
        column(QStringLiteral("InventoryName"), QStringLiteral("Product Inventory Name")),
        column(QStringLiteral("Quantity"), QStringLiteral("Quantity"), FieldType::Float),
        column(QStringLiteral("StandardOperationCode"), QStringLiteral("Op.Code")),
        column(QStringLiteral("StandardOperationName"), QStringLiteral("Operation Name")),
        column(QStringLiteral("FullName"), QStringLiteral("Employee")),
        column(QStringLiteral("StartTime"), QStringLiteral("Start Time"), FieldType::DateTime),
        column(QStringLiteral("EndTime"), QStringLiteral("End Time"), FieldType::DateTime),
        column(QStringLiteral("MachineCode"), QStringLiteral("Machine Code")),
        column(QStringLiteral("Description"), QStringLiteral("Machine Name")),
        column(QStringLiteral("WorkCenterName"), QStringLiteral("Work Center Name")),
    };
    return definition;
}

// Returns one row per stored move that has a stock code, joined to its feedback record. The base
// WHERE on the move's StockCode drops feedback records without moves, which the outer joins would
// otherwise keep with null move fields.
QueryDefinition makeMoveQuery()
{
    QueryDefinition definition =
        feedbackScreen(QStringLiteral("Move Query"), QStringLiteral("MoveQueryScreen"),
                       QStringLiteral("LaborPartMoveQuery"), QStringLiteral("LaborPartMoveQS"), msg::StrPartMoveQuery,
                       QPageLayout::Landscape);
    definition.baseLines = selectedFeedbackColumns(QStringLiteral("SELECT  "));
    // Inventory_1 and InventoryUnitOfMeasurement_1 are second copies of the inventory and unit
    // tables, used for the moved component. The AS names keep the component's fields apart from
    // the product's fields of the same name. The FROM clause nests its joins: an ON that follows
    // another ON closes an earlier JOIN, so the Inventory_1 line first pairs the move with its
    // part and the next line pairs that result with the feedback record. Reordering these lines
    // changes which tables pair up.
    definition.baseLines
        << QStringLiteral("dbo.ProductionLaborFeedback.Quantity, dbo.Inventory.UnitCode, dbo.Inventory.PartCode, "
                          "dbo.InventoryUnitOfMeasurement.UnitName,")
        << QStringLiteral("InventoryUnitOfMeasurement_1.UnitName AS ComponentUnitName, "
                          "dbo.ProductionLaborFeedbackMove.StockCode AS ComponentStockCode,")
        << QStringLiteral("Inventory_1.InventoryName AS ComponentInventoryName, "
                          "dbo.ProductionLaborFeedbackMove.Quantity AS ComponentQuantity,")
        << QStringLiteral("dbo.ProductionLaborFeedbackMove.MoveDate, dbo.ProductionLaborFeedbackMove.TransactionType,")
        << QStringLiteral("dbo.ProductionLaborFeedbackMove.WorkCenterCode AS ComponentWorkCenterCode,")
        << QStringLiteral("dbo.ProductionLaborFeedbackMove.ReceiptNo AS MoveReceiptNo, dbo.ProductionWorkOrder.LotNo, "
                          "dbo.ProductionLaborFeedback.FeedbackTypeID,")
        << QStringLiteral("dbo.ProductionWorkOrder.WorkOrderTypeID, dbo.ProductionWorkOrder.RoutingCode, "
                          "dbo.ProductionLaborFeedback.Downtimes,")
        << QStringLiteral("dbo.ProductionLaborFeedback.Rate")
        << QStringLiteral("FROM dbo.InventoryUnitOfMeasurement RIGHT OUTER JOIN")
        << QStringLiteral("dbo.Inventory ON dbo.InventoryUnitOfMeasurement.UnitCode = dbo.Inventory.UnitCode "
                          "RIGHT OUTER JOIN")
        << QStringLiteral("dbo.ProductionWorkCenter RIGHT OUTER JOIN")
        << QStringLiteral("dbo.ProductionWorkOrder RIGHT OUTER JOIN")
        << QStringLiteral("dbo.ProductionLaborFeedback ON dbo.ProductionWorkOrder.WorkOrderNo = "
                          "dbo.ProductionLaborFeedback.WorkOrderNo LEFT OUTER JOIN")
        << QStringLiteral("dbo.ProductionLaborFeedbackMove LEFT OUTER JOIN")
        << QStringLiteral("dbo.Inventory Inventory_1 ON dbo.ProductionLaborFeedbackMove.StockCode = "
                          "Inventory_1.StockCode ON")
        << QStringLiteral("dbo.ProductionLaborFeedback.RecordID = dbo.ProductionLaborFeedbackMove.RecordID "
                          "LEFT OUTER JOIN")
        << QStringLiteral("dbo.Equipment ON dbo.ProductionLaborFeedback.MachineCode = dbo.Equipment.EquipmentCode ON")
        << QStringLiteral("dbo.ProductionWorkCenter.WorkCenterCode = dbo.ProductionLaborFeedback.WorkCenterCode "
                          "LEFT OUTER JOIN")
        << QStringLiteral("dbo.Employee ON dbo.ProductionLaborFeedback.EmployeeCode = dbo.Employee.EmployeeNo "
                          "LEFT OUTER JOIN")
        << QStringLiteral("dbo.ProductionStandardOperation ON dbo.ProductionLaborFeedback.OperationCode = "
                          "dbo.ProductionStandardOperation.StandardOperationCode ON")
        << QStringLiteral("dbo.Inventory.StockCode = dbo.ProductionLaborFeedback.StockCode LEFT OUTER JOIN")
        << QStringLiteral("dbo.InventoryUnitOfMeasurement InventoryUnitOfMeasurement_1 ON Inventory_1.UnitCode = "
                          "InventoryUnitOfMeasurement_1.UnitCode")
        << QStringLiteral("WHERE  (dbo.ProductionLaborFeedbackMove.StockCode IS NOT NULL)");
    const Boxes boxes(QStringLiteral("LaborPartMoveQuery"));
    // The Component Part box takes row 1 at position 0, which pushes work center, machine and work
    // order number to positions 1 to 3 in row 1. Status goes to row 1 at position 4.
    definition.filters = {
        boxes.product(0, 0, QStringLiteral("AND dbo.ProductionLaborFeedback.StockCode ='")),
        boxes.part(QStringLiteral("Component Part"), QStringLiteral("ComponentPartEdit"), 1, 0,
                   QStringLiteral("AND dbo.ProductionLaborFeedbackMove.StockCode ='")),
        boxes.lowerDate(1),
        boxes.upperDate(2),
        boxes.lotNo(3),
        boxes.shift(5),
        boxes.machine(2),
        boxes.employee(4),
        boxes.workCenter(1),
        boxes.workOrderNo(3),
        boxes.status(1, 4),
    };
    // The Receipt No column shows the feedback record's ReceiptNo. The move's own receipt number
    // is selected as MoveReceiptNo but gets no column. The component columns reuse the captions
    // Stock Code and Quantity.
    definition.columns = {
        column(QStringLiteral("WorkOrderNo"), QStringLiteral("WO #"), FieldType::Integer),
        column(QStringLiteral("StockCode"), QStringLiteral("Stock Code")),
        column(QStringLiteral("InventoryName"), QStringLiteral("Product Inventory Name")),
        column(QStringLiteral("Quantity"), QStringLiteral("Quantity"), FieldType::Float),
        column(QStringLiteral("MoveDate"), QStringLiteral("Transaction Date"), FieldType::DateTime),
        column(QStringLiteral("TransactionType"), QStringLiteral("Type")),
        column(QStringLiteral("ReceiptNo"), QStringLiteral("Receipt No")),
        column(QStringLiteral("ComponentStockCode"), QStringLiteral("Stock Code")),
        column(QStringLiteral("ComponentInventoryName"), QStringLiteral("Inventory Name")),
        column(QStringLiteral("ComponentQuantity"), QStringLiteral("Quantity"), FieldType::Float),
        column(QStringLiteral("ComponentUnitName"), QStringLiteral("Unit of Mea.")),
        column(QStringLiteral("FullName"), QStringLiteral("Employee")),
        column(QStringLiteral("WorkCenterName"), QStringLiteral("Work Center Name")),
    };
    return definition;
}

// Returns one row per defect row that has a defect code. The description comes from
// InspectionDefect, matched on FailureCode, and the screen prints in portrait, like the downtime
// query.
QueryDefinition makeReworkRejectQuery()
{
    QueryDefinition definition =
        feedbackScreen(QStringLiteral("Rework/Reject Query"), QStringLiteral("ReworkRejectQueryScreen"),
                       QStringLiteral("LaborRejectQuery"), QStringLiteral("LaborRejectQS"), msg::StrReworkRejectQuery,
                       QPageLayout::Portrait);
    definition.baseLines = selectedFeedbackColumns(QStringLiteral("SELECT "));
    // Second copies of the inventory and unit tables describe the defected part under
    // Defect-prefixed names. Employee opens the FROM clause and only reaches the feedback record
    // through a later nested ON, so the ON lines pair with JOINs further up, not the nearest one.
    definition.baseLines
        << QStringLiteral("dbo.ProductionLaborFeedback.Quantity, dbo.Inventory.UnitCode, dbo.Inventory.PartCode,")
        << QStringLiteral("dbo.ProductionLaborFeedbackDefect.StockCode AS DefectStockCode, "
                          "dbo.ProductionLaborFeedbackDefect.DefectCode,")
        << QStringLiteral("Inventory_1.InventoryName AS DefectInventoryName, dbo.InspectionDefect.FailureDescription, "
                          "dbo.InventoryUnitOfMeasurement.UnitName,")
        << QStringLiteral("InventoryUnitOfMeasurement_1.UnitName AS DefectUnitName, "
                          "dbo.ProductionLaborFeedbackDefect.Type AS DefectType,")
        << QStringLiteral("dbo.ProductionLaborFeedbackDefect.Quantity AS DefectQuantity, dbo.ProductionWorkOrder.LotNo, "
                          "dbo.ProductionWorkOrder.WorkOrderTypeID,")
        << QStringLiteral("dbo.ProductionLaborFeedback.FeedbackTypeID, dbo.ProductionWorkOrder.RoutingCode, "
                          "dbo.ProductionWorkOrder.Status")
        << QStringLiteral("FROM dbo.Employee RIGHT OUTER JOIN")
        << QStringLiteral("dbo.ProductionWorkOrder RIGHT OUTER JOIN")
        << QStringLiteral("dbo.ProductionLaborFeedback ON dbo.ProductionWorkOrder.WorkOrderNo = "
                          "dbo.ProductionLaborFeedback.WorkOrderNo LEFT OUTER JOIN")
        << QStringLiteral("dbo.InventoryUnitOfMeasurement InventoryUnitOfMeasurement_1 RIGHT OUTER JOIN")
        << QStringLiteral("dbo.Inventory Inventory_1 ON InventoryUnitOfMeasurement_1.UnitCode = Inventory_1.UnitCode "
                          "RIGHT OUTER JOIN")
        << QStringLiteral("dbo.ProductionLaborFeedbackDefect LEFT OUTER JOIN")
        << QStringLiteral("dbo.InspectionDefect ON dbo.ProductionLaborFeedbackDefect.DefectCode = "
                          "dbo.InspectionDefect.FailureCode ON")
        << QStringLiteral("Inventory_1.StockCode = dbo.ProductionLaborFeedbackDefect.StockCode ON")
        << QStringLiteral("dbo.ProductionLaborFeedback.RecordID = dbo.ProductionLaborFeedbackDefect.RecordID "
                          "LEFT OUTER JOIN")
        << QStringLiteral("dbo.Equipment ON dbo.ProductionLaborFeedback.MachineCode = dbo.Equipment.EquipmentCode "
                          "LEFT OUTER JOIN")
        << QStringLiteral("dbo.ProductionWorkCenter ON dbo.ProductionLaborFeedback.WorkCenterCode = "
                          "dbo.ProductionWorkCenter.WorkCenterCode ON")
        << QStringLiteral("dbo.Employee.EmployeeNo = dbo.ProductionLaborFeedback.EmployeeCode LEFT OUTER JOIN")
        << QStringLiteral("dbo.ProductionStandardOperation ON")
        << QStringLiteral("dbo.ProductionLaborFeedback.OperationCode = "
                          "dbo.ProductionStandardOperation.StandardOperationCode LEFT OUTER JOIN")
        << QStringLiteral("dbo.InventoryUnitOfMeasurement RIGHT OUTER JOIN")
        << QStringLiteral("dbo.Inventory ON dbo.InventoryUnitOfMeasurement.UnitCode = dbo.Inventory.UnitCode ON")
        << QStringLiteral("dbo.ProductionLaborFeedback.StockCode = dbo.Inventory.StockCode")
        << QStringLiteral("WHERE (dbo.ProductionLaborFeedbackDefect.DefectCode IS NOT NULL)");
    const Boxes boxes(QStringLiteral("LaborRejectQuery"));
    // Defect Code is built directly with make() and the defect dialog, since no shared box covers
    // it. In row 0 the product, dates, lot no, employee and shift take positions 0 to 5, so status
    // follows at position 6. Row 1 runs from Defected Part at 0 to work order number at 5.
    definition.filters = {
        boxes.product(0, 0, QStringLiteral("AND dbo.ProductionLaborFeedback.StockCode ='")),
        boxes.part(QStringLiteral("Defected Part"), QStringLiteral("DefectedPartEdit"), 1, 0,
                   QStringLiteral("AND dbo.ProductionLaborFeedbackDefect.StockCode ='")),
        boxes.make(QStringLiteral("Defect Code"), QStringLiteral("DefectCodeEdit"), 1, 1,
                   QStringLiteral("AND dbo.ProductionLaborFeedbackDefect.DefectCode ='"), FilterDialog::Defect),
        boxes.operation(2),
        boxes.lowerDate(1),
        boxes.upperDate(2),
        boxes.lotNo(3),
        boxes.shift(5),
        boxes.machine(4),
        boxes.employee(4),
        boxes.workCenter(3),
        boxes.workOrderNo(5),
        boxes.status(0, 6),
    };
    // These are twenty columns. UnitName is the product's unit from the unaliased unit table, and
    // DefectUnitName is the defected part's unit. StartTime appears under the caption Date.
    definition.columns = {
        column(QStringLiteral("WorkOrderNo"), QStringLiteral("WO #"), FieldType::Integer),
        column(QStringLiteral("StockCode"), QStringLiteral("Stock Code")),
        column(QStringLiteral("InventoryName"), QStringLiteral("Product Inventory Name")),
        column(QStringLiteral("Quantity"), QStringLiteral("Quantity"), FieldType::Float),
        column(QStringLiteral("UnitName"), QStringLiteral("Unit of Mea.")),
        column(QStringLiteral("DefectStockCode"), QStringLiteral("Stock Code")),
        column(QStringLiteral("DefectInventoryName"), QStringLiteral("Defected Inventory Name")),
        column(QStringLiteral("DefectCode"), QStringLiteral("Defect Code")),
        column(QStringLiteral("FailureDescription"), QStringLiteral("Defect Name")),
        column(QStringLiteral("DefectQuantity"), QStringLiteral("Quantity"), FieldType::Float),
        column(QStringLiteral("DefectUnitName"), QStringLiteral("Unit of Mea.")),
        column(QStringLiteral("DefectType"), QStringLiteral("Type")),
        column(QStringLiteral("StartTime"), QStringLiteral("Date"), FieldType::DateTime),
        column(QStringLiteral("Shift"), QStringLiteral("Shift")),
        column(QStringLiteral("StandardOperationCode"), QStringLiteral("Op.Code")),
        column(QStringLiteral("StandardOperationName"), QStringLiteral("Operation Name")),
        column(QStringLiteral("MachineCode"), QStringLiteral("Machine Code")),
        column(QStringLiteral("Description"), QStringLiteral("Machine Name")),
        column(QStringLiteral("WorkCenterName"), QStringLiteral("Work Center Name")),
        column(QStringLiteral("FullName"), QStringLiteral("Employee")),
    };
    // The reject chart names the defect code and description fields and DefectQuantity. Its fourth
    // member stays empty.
    definition.chart = QueryChart{QStringLiteral("DefectCode"), QStringLiteral("FailureDescription"),
                                  QStringLiteral("DefectQuantity"), {}, QStringLiteral("Rejected quantity")};
    return definition;
}

// Returns one row per downtime row that has a breakdown code. Unlike the operation and move
// screens, it selects neither Downtimes nor Rate from the feedback record.
QueryDefinition makeDowntimeQuery()
{
    QueryDefinition definition =
        feedbackScreen(QStringLiteral("Downtime Query"), QStringLiteral("DowntimeQueryScreen"),
                       QStringLiteral("DowntimeQuery"), QStringLiteral("DowntimeQS"), msg::StrDowntimeQuery,
                       QPageLayout::Portrait);
    definition.baseLines = selectedFeedbackColumns(QStringLiteral("SELECT "));
    // ProductionBreakdown is RIGHT OUTER joined to the downtime rows, so a downtime whose code has
    // no breakdown row keeps its row with a null BreakdownName. The ON that follows ties that pair
    // to the feedback record.
    definition.baseLines
        << QStringLiteral("dbo.ProductionLaborFeedback.Quantity, dbo.Inventory.UnitCode, dbo.Inventory.PartCode, "
                          "dbo.ProductionLaborFeedbackDowntime.BreakdownCode,")
        << QStringLiteral("dbo.ProductionLaborFeedbackDowntime.DownTime, dbo.ProductionLaborFeedbackDowntime.Startup, "
                          "dbo.ProductionBreakdown.BreakdownName,")
        << QStringLiteral("dbo.ProductionLaborFeedback.FeedbackTypeID, dbo.ProductionWorkOrder.LotNo, "
                          "dbo.ProductionWorkOrder.WorkOrderTypeID,")
        << QStringLiteral("dbo.ProductionWorkOrder.RoutingCode, dbo.ProductionWorkOrder.Priority, "
                          "dbo.ProductionWorkOrder.Status")
        << QStringLiteral("FROM dbo.ProductionWorkOrder RIGHT OUTER JOIN")
        << QStringLiteral("dbo.ProductionLaborFeedback ON dbo.ProductionWorkOrder.WorkOrderNo = "
                          "dbo.ProductionLaborFeedback.WorkOrderNo LEFT OUTER JOIN")
        << QStringLiteral("dbo.ProductionBreakdown RIGHT OUTER JOIN")
        << QStringLiteral("dbo.ProductionLaborFeedbackDowntime ON dbo.ProductionBreakdown.BreakdownCode = "
                          "dbo.ProductionLaborFeedbackDowntime.BreakdownCode ON")
        << QStringLiteral("dbo.ProductionLaborFeedback.RecordID = dbo.ProductionLaborFeedbackDowntime.RecordID "
                          "LEFT OUTER JOIN")
        << QStringLiteral("dbo.Equipment ON dbo.ProductionLaborFeedback.MachineCode = dbo.Equipment.EquipmentCode "
                          "LEFT OUTER JOIN")
        << QStringLiteral("dbo.ProductionWorkCenter ON dbo.ProductionLaborFeedback.WorkCenterCode = "
                          "dbo.ProductionWorkCenter.WorkCenterCode LEFT OUTER JOIN")
        << QStringLiteral("dbo.Employee ON dbo.ProductionLaborFeedback.EmployeeCode = dbo.Employee.EmployeeNo "
                          "LEFT OUTER JOIN")
        << QStringLiteral("dbo.ProductionStandardOperation ON")
        << QStringLiteral("dbo.ProductionLaborFeedback.OperationCode = "
                          "dbo.ProductionStandardOperation.StandardOperationCode LEFT OUTER JOIN")
        << QStringLiteral("dbo.Inventory ON dbo.ProductionLaborFeedback.StockCode = dbo.Inventory.StockCode")
        << QStringLiteral("WHERE  (dbo.ProductionLaborFeedbackDowntime.BreakdownCode IS NOT NULL)");
    const Boxes boxes(QStringLiteral("DowntimeQuery"));
    // The breakdown code box filters ProductionBreakdown's code, not the downtime row's, so it
    // only matches downtimes whose code exists in ProductionBreakdown. The product box here is
    // captioned "Stock Code".
    definition.filters = {
        boxes.product(0, 0, QStringLiteral("AND dbo.ProductionLaborFeedback.StockCode ='"), QStringLiteral("Stock Code")),
        boxes.make(QStringLiteral("Breakdown Code"), QStringLiteral("BreakdownCodeEdit"), 1, 0,
                   QStringLiteral("AND dbo.ProductionBreakdown.BreakdownCode ='"), FilterDialog::BreakdownCode),
        boxes.operation(1),
        boxes.lowerDate(1),
        boxes.upperDate(2),
        boxes.lotNo(3),
        boxes.shift(5),
        boxes.machine(3),
        boxes.employee(4),
        boxes.workCenter(2),
        boxes.workOrderNo(4),
        boxes.status(1, 5),
    };
    // DownTime and Startup are shown as the raw moments. No column carries a duration.
    definition.columns = {
        column(QStringLiteral("WorkOrderNo"), QStringLiteral("WO #"), FieldType::Integer),
        column(QStringLiteral("StockCode"), QStringLiteral("Stock Code")),
        column(QStringLiteral("InventoryName"), QStringLiteral("Inventory Name")),
        column(QStringLiteral("BreakdownCode"), QStringLiteral("Code")),
        column(QStringLiteral("BreakdownName"), QStringLiteral("Breakdown Description")),
        column(QStringLiteral("Shift"), QStringLiteral("Shift")),
        column(QStringLiteral("DownTime"), QStringLiteral("Down Time"), FieldType::DateTime),
        column(QStringLiteral("Startup"), QStringLiteral("Startup"), FieldType::DateTime),
        column(QStringLiteral("MachineCode"), QStringLiteral("Machine Code")),
        column(QStringLiteral("Description"), QStringLiteral("Machine Name")),
        column(QStringLiteral("StandardOperationCode"), QStringLiteral("Op.Code")),
        column(QStringLiteral("StandardOperationName"), QStringLiteral("Operation Name")),
        column(QStringLiteral("FullName"), QStringLiteral("Employee")),
        column(QStringLiteral("WorkCenterName"), QStringLiteral("Work Center Name")),
    };
    // Unlike the reject chart, this chart fills its fourth member: it names both DownTime and
    // Startup, the same two moments DowntimeDuration takes a row's hours from.
    definition.chart = QueryChart{QStringLiteral("BreakdownCode"), QStringLiteral("BreakdownName"),
                                  QStringLiteral("DownTime"), QStringLiteral("Startup"), QStringLiteral("Downtime hours")};
    return definition;
}
} // namespace

namespace FeedbackQueries {
const QueryDefinition& operationQuery()
{
    // The definition is built on the first call and kept for the rest of the program. C++ runs
    // that first initialization only once, even when callers arrive concurrently.
    static const QueryDefinition definition = makeOperationQuery();
    return definition;
}

const QueryDefinition& moveQuery()
{
    static const QueryDefinition definition = makeMoveQuery();
    return definition;
}

const QueryDefinition& reworkRejectQuery()
{
    static const QueryDefinition definition = makeReworkRejectQuery();
    return definition;
}

const QueryDefinition& downtimeQuery()
{
    static const QueryDefinition definition = makeDowntimeQuery();
    return definition;
}

// Returns the four definitions in the same order on every call, as pointers to the static copies.
// Those pointers stay valid and are equal across calls.
QList<const QueryDefinition*> all()
{
    return {&operationQuery(), &moveQuery(), &reworkRejectQuery(), &downtimeQuery()};
}
} // namespace FeedbackQueries

} // namespace torvel
