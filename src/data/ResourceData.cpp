#include "ResourceData.h"

#include "ProductionDataModule.h"
#include "TableColumns.h"

#include "widgets/QueryResultModel.h"

namespace torvel {

namespace {
const QString Code = QStringLiteral("EquipmentCode");
}

ResourceData::ResourceData(ProductionDataModule& module) : QObject(&module)
{
    Connection& db = module.productionDatabase();
    LookupTables& lookups = module.lookups();

    EquipmentTable = makeTableCursor(db, QStringLiteral("dbo.Equipment"), this);
    EquipmentTable->addLookupField(QStringLiteral("EquipmentName"), 100, Code, lookups[u"EquipmentLookupTable"],
                                   Code, QStringLiteral("Description"));
    EquipmentTable->addLookupField(QStringLiteral("WorkCenterName"), 150, QStringLiteral("WorkCenterCode"),
                                   lookups[u"WorkCenterLookupTable"], QStringLiteral("WorkCenterCode"),
                                   QStringLiteral("WorkCenterName"));
    EquipmentTable->addLookupField(QStringLiteral("ResourceGroupName"), 150, QStringLiteral("ResourceGroupCode"),
                                   lookups[u"ResourceGroupLooTable"], QStringLiteral("ResourceGroupCode"),
                                   QStringLiteral("ResourceGroupDescription"));
    EquipmentDS = new DataSource(*EquipmentTable, this);

    PictureTable = makeTableCursor(db, QStringLiteral("dbo.EquipmentPicture"), this);
    PictureTable->setMaster(*EquipmentTable, {Code}, {Code});
    PictureSource = new DataSource(*PictureTable, this);

    CapacityResourceGroupsTable = makeTableCursor(db, QStringLiteral("dbo.ProductionCapacityResourceGroup"), this);
    CapacityResourceGroupsDS = new DataSource(*CapacityResourceGroupsTable, this);

    WorkCenterTable = makeTableCursor(db, QStringLiteral("dbo.ProductionWorkCenter"), this);
    WorkCenterDS = new DataSource(*WorkCenterTable, this);

    DepartmentTable = makeTableCursor(db, QStringLiteral("dbo.Department"), this);
    DepartmentTable->setReadOnly(true);
    DepartmentDS = new DataSource(*DepartmentTable, this);

    ResourceListQuery = std::make_unique<Query>(db);
    ResourceListQueryDS = new QueryResultModel(this);
    WCMachineListQuery = std::make_unique<Query>(db);
    WCMachineListQueryDS = new QueryResultModel(this);

    module.registerCursor(QStringLiteral("EquipmentTable"), EquipmentTable);
    module.registerSource(QStringLiteral("EquipmentDS"), EquipmentDS);
    module.registerCursor(QStringLiteral("PictureTable"), PictureTable);
    module.registerSource(QStringLiteral("PictureSource"), PictureSource);
    module.registerCursor(QStringLiteral("CapacityResourceGroupsTable"), CapacityResourceGroupsTable);
    module.registerSource(QStringLiteral("CapacityResourceGroupsDS"), CapacityResourceGroupsDS);
    module.registerCursor(QStringLiteral("WorkCenterTable"), WorkCenterTable);
    module.registerSource(QStringLiteral("WorkCenterDS"), WorkCenterDS);
    module.registerCursor(QStringLiteral("DepartmentTable"), DepartmentTable);
    module.registerSource(QStringLiteral("DepartmentDS"), DepartmentDS);
    ResourceListQueryDS->setObjectName(QStringLiteral("ResourceListQueryDS"));
    WCMachineListQueryDS->setObjectName(QStringLiteral("WCMachineListQueryDS"));
}

ResourceData::~ResourceData() = default;

void ResourceData::open()
{
    EquipmentTable->open();
    PictureTable->open();
    CapacityResourceGroupsTable->open();
    WorkCenterTable->open();
    DepartmentTable->open();
}

} // namespace torvel
