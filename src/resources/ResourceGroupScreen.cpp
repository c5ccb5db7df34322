#include "ResourceGroupScreen.h"

#include "MachineListGrid.h"
#include "MachineLists.h"
#include "screens/ScreenParts.h"

#include "data/ProductionDataModule.h"
#include "data/ResourceData.h"
#include "lookups/LookupCalls.h"
#include "widgets/DataGrid.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DatasetToolbar.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace torvel {

using namespace ScreenParts;

ResourceGroupScreen::ResourceGroupScreen(ProductionDataModule& module, QWidget* parent)
    : RecordScreen(QStringLiteral("ResourceGroupScreen"), parent), m_module(module)
{
    ResourceData& data = module.resources();
    DataSource& source = *data.CapacityResourceGroupsDS;
    createToolbar(source, QStringLiteral("ResourceGroup"));
    setListRoutine(*data.CapacityResourceGroupsTable, [this] { return ListAnswer(Lookups::resourceGroupLookup(this, m_module)); });

    QGroupBox* box = group(this, QStringLiteral("ResourceGroupGroup"), QStringLiteral("Machine Capacity Resource Group"));
    auto* form = new QFormLayout(box);
    addRow(form, QStringLiteral("Group Code"),
           bound<DataLineEdit>(box, QStringLiteral("RGCodeEdit"), source, QStringLiteral("ResourceGroupCode")));
    addRow(form, QStringLiteral("Resource Group Name"),
           bound<DataLineEdit>(box, QStringLiteral("RGNameEdit"), source,
                               QStringLiteral("ResourceGroupDescription")));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("RGTabs"));
    tabs->addTab(createMachineListGrid(tabs, QStringLiteral("RGMachineGrid"), *MachineLists::ofResourceGroups(data, this),
                                       {{QStringLiteral("EquipmentCode"), QStringLiteral("Code")},
                                        {QStringLiteral("Description"), QStringLiteral("Machine Name")},
                                        {QStringLiteral("WorkCenterName"), QStringLiteral("Work Center")},
                                        {QStringLiteral("LocationName"), QStringLiteral("Location")},
                                        {QStringLiteral("SerialNo"), QStringLiteral("Serial No")},
                                        {QStringLiteral("Status"), QStringLiteral("Status")}}),
                 QStringLiteral("Machine/Equipment List"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar());
    layout->addWidget(box);
    layout->addWidget(tabs, 1);
}

} // namespace torvel
