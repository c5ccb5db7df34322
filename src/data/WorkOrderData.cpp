/*
 * Builds the work order cursor and its two detail cursors for routing and picking lines, which
 * follow the current work order by matching its RecordID to the lines' WorkOrderID. Each cursor
 * gets lookup fields that show names for the codes it stores, and is published with its data
 * source. Two generator queries are owned here and also exposed as plain pointers.
 * createWorkOrders() must run before the line cursors are made, because createLines() dereferences
 * WOTable; open() keeps the same master-first order.
 */
#include "WorkOrderData.h"

#include "CursorSetup.h"
#include "ProductionDataModule.h"
#include "TableColumns.h"

namespace torvel {

// The two unique_ptrs own the generator queries; the public pointers set below only borrow them
// and stay valid while this object lives.
WorkOrderData::WorkOrderData(ProductionDataModule& module)
    : QObject(&module),
      m_module(module),
      m_routingSource(std::make_unique<Query>(module.productionDatabase())),
      m_pickingSource(std::make_unique<Query>(module.productionDatabase()))
{
    RouitingLooQuery = m_routingSource.get();
    PickingListLooQuery = m_pickingSource.get();
    createWorkOrders();
    createRoutingLines();
    createPickingLines();
}

WorkOrderData::~WorkOrderData() = default;

void WorkOrderData::createWorkOrders()
{
    LookupTables& lookups = m_module.lookups();
    WOTable = makeTableCursor(m_module.productionDatabase(), QStringLiteral("dbo.ProductionWorkOrder"), this);
    // Windowed and ordered by RecordID, so the work order list is read a part at a time instead of
    // all at once.
    WOTable->setWindowed(true);
    WOTable->setOrder({QStringLiteral("RecordID")});
    // A work order's WorkOrderTypeID is matched to the lookup's ID column to show its
    // WorkOrderType text.
    WOTable->addLookupField(QStringLiteral("WorkOrderTypeName"), 100, QStringLiteral("WorkOrderTypeID"),
                            lookups[LookupTable::WorkOrderType], QStringLiteral("ID"), QStringLiteral("WorkOrderType"));
    WOTable->addLookupField(QStringLiteral("ProductName"), 150, QStringLiteral("StockCode"),
                            lookups[LookupTable::Part], QStringLiteral("StockCode"), QStringLiteral("InventoryName"));
    WOTable->addLookupField(QStringLiteral("RoutingPlanName"), 100, QStringLiteral("RoutingCode"),
                            lookups[LookupTable::RoutingPlan], QStringLiteral("RoutingCode"),
                            QStringLiteral("RoutingDescription"));
    WOTable->addLookupField(QStringLiteral("BOMName"), 100, QStringLiteral("BOMCode"), lookups[LookupTable::Bom],
                            QStringLiteral("BOMCode"), QStringLiteral("BOMDescription"));
    WOTable->addLookupField(QStringLiteral("DepartmentName"), 150, QStringLiteral("DepartmentNo"),
                            lookups[LookupTable::Department], QStringLiteral("DepartmentNo"),
                            QStringLiteral("DepartmentName"));
    // Adds the unit lookup fields with a unit code size of 10, the same helper the workshop
    // cursors use.
    CursorSetup::addUnitLookups(*WOTable, lookups, 10);
    // Published as WOTable and WODS, the names cursor() and source() look up.
    WODS = CursorSetup::publish(m_module, QStringLiteral("WOTable"), WOTable, QStringLiteral("WODS"), this);
}

TableCursor* WorkOrderData::createLines(const QString& table, const QString& orderField)
{
    // Master field RecordID is joined to the detail's WorkOrderID, and the lines come in
    // WorkOrderID then orderField order, so within one work order the routing lines follow OrderNo
    // and the picking lines follow StockCode.
    return CursorSetup::makeDetailCursor(m_module.productionDatabase(), table, *WOTable, {QStringLiteral("RecordID")},
                                         {QStringLiteral("WorkOrderID")}, {QStringLiteral("WorkOrderID"), orderField},
                                         this);
}

void WorkOrderData::createRoutingLines()
{
    LookupTables& lookups = m_module.lookups();
    WORoutingPlanTable = createLines(QStringLiteral("dbo.ProductionWorkOrderRouting"), QStringLiteral("OrderNo"));
    // The line's OperationCode is matched to StandardOperationCode in the Operation lookup to show
    // StandardOperationName.
    WORoutingPlanTable->addLookupField(QStringLiteral("OperationName"), 150, QStringLiteral("OperationCode"),
                                       lookups[LookupTable::Operation], QStringLiteral("StandardOperationCode"),
                                       QStringLiteral("StandardOperationName"));
    WORoutingPlanTable->addLookupField(QStringLiteral("WorkCenterName"), 100, QStringLiteral("WorkCenterCode"),
                                       lookups[LookupTable::WorkCenter], QStringLiteral("WorkCenterCode"),
                                       QStringLiteral("WorkCenterName"));
    // A machine is looked up in the Equipment table: MachineCode against EquipmentCode, showing
    // the equipment's Description.
    WORoutingPlanTable->addLookupField(QStringLiteral("MachineName"), 100, QStringLiteral("MachineCode"),
                                       lookups[LookupTable::Equipment], QStringLiteral("EquipmentCode"),
                                       QStringLiteral("Description"));
    WORoutingPlanDS = CursorSetup::publish(m_module, QStringLiteral("WORoutingPlanTable"), WORoutingPlanTable,
                                           QStringLiteral("WORoutingPlanDS"), this);
}

void WorkOrderData::createPickingLines()
{
    LookupTables& lookups = m_module.lookups();
    // StockCode is both the picking lines' sort column and the key of their part name lookup
    // below.
    WOPickingTable = createLines(QStringLiteral("dbo.ProductionWorkOrderPickingList"), QStringLiteral("StockCode"));
    WOPickingTable->addLookupField(QStringLiteral("InventoryName"), 150, QStringLiteral("StockCode"),
                                   lookups[LookupTable::Part], QStringLiteral("StockCode"),
                                   QStringLiteral("InventoryName"));
    // The unit name is looked up here directly on UnitCode with size 30 instead of through the
    // shared unit lookup helper.
    WOPickingTable->addLookupField(QStringLiteral("UnitName"), 30, QStringLiteral("UnitCode"),
                                   lookups[LookupTable::Unit], QStringLiteral("UnitCode"),
                                   QStringLiteral("UnitName"));
    WOPickingDS = CursorSetup::publish(m_module, QStringLiteral("WOPickingTable"), WOPickingTable,
                                       QStringLiteral("WOPickingDS"), this);
}

void WorkOrderData::open()
{
    // Masters before details: a detail reads the rows of its master's current record.
    WOTable->open();
    // Opened after WOTable so the first read gets the lines of the current work order.
    WORoutingPlanTable->open();
    WOPickingTable->open();
}

} // namespace torvel
