#include "WorkOrderData.h"

#include "ProductionDataModule.h"
#include "TableColumns.h"

namespace torvel {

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
    WOTable->setWindowed(true);
    WOTable->setOrder({QStringLiteral("RecordID")});
    WOTable->addLookupField(QStringLiteral("WorkOrderTypeName"), 100, QStringLiteral("WorkOrderTypeID"),
                            lookups[u"WOTypeLookupTable"], QStringLiteral("ID"), QStringLiteral("WorkOrderType"));
    WOTable->addLookupField(QStringLiteral("ProductName"), 150, QStringLiteral("StockCode"),
                            lookups[u"PartLookupTable"], QStringLiteral("StockCode"), QStringLiteral("InventoryName"));
    WOTable->addLookupField(QStringLiteral("RoutingPlanName"), 100, QStringLiteral("RoutingCode"),
                            lookups[u"RoutingPlanLookupTable"], QStringLiteral("RoutingCode"),
                            QStringLiteral("RoutingDescription"));
    WOTable->addLookupField(QStringLiteral("BOMName"), 100, QStringLiteral("BOMCode"), lookups[u"BOMLooTable"],
                            QStringLiteral("BOMCode"), QStringLiteral("BOMDescription"));
    WOTable->addLookupField(QStringLiteral("DepartmentName"), 150, QStringLiteral("DepartmentNo"),
                            lookups[u"DepartmentLookupTable"], QStringLiteral("DepartmentNo"),
                            QStringLiteral("DepartmentName"));
    WOTable->addLookupField(QStringLiteral("UnitCode"), 10, QStringLiteral("StockCode"), lookups[u"PartLookupTable"],
                            QStringLiteral("StockCode"), QStringLiteral("UnitCode"));
    // Keyed on the UnitCode lookup above, so it is declared after it.
    WOTable->addLookupField(QStringLiteral("UnitName"), 30, QStringLiteral("UnitCode"), lookups[u"UnitLookupTable"],
                            QStringLiteral("UnitCode"), QStringLiteral("UnitName"));
    WODS = new DataSource(*WOTable, this);
    m_module.registerCursor(QStringLiteral("WOTable"), WOTable);
    m_module.registerSource(QStringLiteral("WODS"), WODS);
}

void WorkOrderData::createRoutingLines()
{
    LookupTables& lookups = m_module.lookups();
    WORoutingPlanTable =
        makeTableCursor(m_module.productionDatabase(), QStringLiteral("dbo.ProductionWorkOrderRouting"), this);
    WORoutingPlanTable->setMaster(*WOTable, {QStringLiteral("RecordID")}, {QStringLiteral("WorkOrderID")});
    WORoutingPlanTable->setOrder({QStringLiteral("WorkOrderID"), QStringLiteral("OrderNo")});
    WORoutingPlanTable->addLookupField(QStringLiteral("OperationName"), 150, QStringLiteral("OperationCode"),
                                       lookups[u"OperationLookupTable"], QStringLiteral("StandardOperationCode"),
                                       QStringLiteral("StandardOperationName"));
    WORoutingPlanTable->addLookupField(QStringLiteral("WorkCenterName"), 100, QStringLiteral("WorkCenterCode"),
                                       lookups[u"WorkCenterLookupTable"], QStringLiteral("WorkCenterCode"),
                                       QStringLiteral("WorkCenterName"));
    WORoutingPlanTable->addLookupField(QStringLiteral("MachineName"), 100, QStringLiteral("MachineCode"),
                                       lookups[u"EquipmentLookupTable"], QStringLiteral("EquipmentCode"),
                                       QStringLiteral("Description"));
    WORoutingPlanDS = new DataSource(*WORoutingPlanTable, this);
    m_module.registerCursor(QStringLiteral("WORoutingPlanTable"), WORoutingPlanTable);
    m_module.registerSource(QStringLiteral("WORoutingPlanDS"), WORoutingPlanDS);
}

void WorkOrderData::createPickingLines()
{
    LookupTables& lookups = m_module.lookups();
    WOPickingTable =
        makeTableCursor(m_module.productionDatabase(), QStringLiteral("dbo.ProductionWorkOrderPickingList"), this);
    WOPickingTable->setMaster(*WOTable, {QStringLiteral("RecordID")}, {QStringLiteral("WorkOrderID")});
    WOPickingTable->setOrder({QStringLiteral("WorkOrderID"), QStringLiteral("StockCode")});
    WOPickingTable->addLookupField(QStringLiteral("InventoryName"), 150, QStringLiteral("StockCode"),
                                   lookups[u"PartLookupTable"], QStringLiteral("StockCode"),
                                   QStringLiteral("InventoryName"));
    WOPickingTable->addLookupField(QStringLiteral("UnitName"), 30, QStringLiteral("UnitCode"),
                                   lookups[u"UnitLookupTable"], QStringLiteral("UnitCode"),
                                   QStringLiteral("UnitName"));
    WOPickingDS = new DataSource(*WOPickingTable, this);
    m_module.registerCursor(QStringLiteral("WOPickingTable"), WOPickingTable);
    m_module.registerSource(QStringLiteral("WOPickingDS"), WOPickingDS);
}

void WorkOrderData::open()
{
    // Masters before details: a detail reads the rows of its master's current record.
    WOTable->open();
    WORoutingPlanTable->open();
    WOPickingTable->open();
}

} // namespace torvel
