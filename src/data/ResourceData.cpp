/*
 * Creates the cursors for equipment, equipment pictures, capacity resource groups, work centers
 * and departments on the module's connection, and publishes each one with its data source under
 * the names the screens use. Equipment rows show their description, work center name and resource
 * group description through lookup fields. The picture cursor is a detail of the equipment cursor,
 * so open() opens equipment first. Two machine-list queries are created on the connection but are
 * not opened here.
 */
#include "ResourceData.h"

#include "CursorSetup.h"
#include "ProductionDataModule.h"
#include "TableColumns.h"

namespace torvel {

namespace {
// Used both as the equipment cursor's code field and as the key column of the Equipment lookup
// table, and as the join field of the picture detail.
const QString Code = QStringLiteral("EquipmentCode");
}

ResourceData::ResourceData(ProductionDataModule& module) : QObject(&module)
{
    Connection& db = module.productionDatabase();
    LookupTables& lookups = module.lookups();

    EquipmentTable = makeTableCursor(db, QStringLiteral("dbo.Equipment"), this);
    // The EquipmentCode of each row is matched against the Equipment lookup's EquipmentCode, and
    // that row's Description is shown; 100 is the field's size.
    EquipmentTable->addLookupField(QStringLiteral("EquipmentName"), 100, Code, lookups[LookupTable::Equipment],
                                   Code, QStringLiteral("Description"));
    EquipmentTable->addLookupField(QStringLiteral("WorkCenterName"), 150, QStringLiteral("WorkCenterCode"),
                                   lookups[LookupTable::WorkCenter], QStringLiteral("WorkCenterCode"),
                                   QStringLiteral("WorkCenterName"));
    EquipmentTable->addLookupField(QStringLiteral("ResourceGroupName"), 150, QStringLiteral("ResourceGroupCode"),
                                   lookups[LookupTable::ResourceGroup], QStringLiteral("ResourceGroupCode"),
                                   QStringLiteral("ResourceGroupDescription"));
    EquipmentDS = CursorSetup::publish(module, QStringLiteral("EquipmentTable"), EquipmentTable,
                                       QStringLiteral("EquipmentDS"), this);

    // Pictures follow the current equipment record, joined on EquipmentCode on both sides, with no
    // order columns given.
    PictureTable = CursorSetup::makeDetailCursor(db, QStringLiteral("dbo.EquipmentPicture"), *EquipmentTable, {Code},
                                                 {Code}, {}, this);
    PictureSource = CursorSetup::publish(module, QStringLiteral("PictureTable"), PictureTable,
                                         QStringLiteral("PictureSource"), this);

    CapacityResourceGroupsTable = makeTableCursor(db, QStringLiteral("dbo.ProductionCapacityResourceGroup"), this);
    CapacityResourceGroupsDS = CursorSetup::publish(module, QStringLiteral("CapacityResourceGroupsTable"),
                                                    CapacityResourceGroupsTable,
                                                    QStringLiteral("CapacityResourceGroupsDS"), this);

    WorkCenterTable = makeTableCursor(db, QStringLiteral("dbo.ProductionWorkCenter"), this);
    WorkCenterDS = CursorSetup::publish(module, QStringLiteral("WorkCenterTable"), WorkCenterTable,
                                        QStringLiteral("WorkCenterDS"), this);

    DepartmentTable = makeTableCursor(db, QStringLiteral("dbo.Department"), this);
    // Departments can be browsed and looked up here but not edited.
    DepartmentTable->setReadOnly(true);
    DepartmentDS = CursorSetup::publish(module, QStringLiteral("DepartmentTable"), DepartmentTable,
                                        QStringLiteral("DepartmentDS"), this);

    // Only the connection is set; their statement text is set elsewhere before each read.
    ResourceListQuery = std::make_unique<Query>(db);
    WCMachineListQuery = std::make_unique<Query>(db);
}

ResourceData::~ResourceData() = default;

void ResourceData::open()
{
    EquipmentTable->open();
    // Opened after EquipmentTable because it reads the pictures of the equipment cursor's current
    // record.
    PictureTable->open();
    CapacityResourceGroupsTable->open();
    WorkCenterTable->open();
    DepartmentTable->open();
}

} // namespace torvel
