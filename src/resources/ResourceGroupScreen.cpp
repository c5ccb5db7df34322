/*
 * Builds the resource group screen from four parts: a toolbar over the capacity resource groups, a
 * List routine, a box with the group's code and name, and a tab with the current group's machines.
 * The machine model is read again on each move of the group cursor, so the grid follows the group
 * shown.
 */
#include "ResourceGroupScreen.h"

#include "MachineListGrid.h"
#include "MachineLists.h"
#include "screens/FieldsGroup.h"
#include "screens/ScreenButtons.h"

#include "data/ProductionDataModule.h"
#include "data/ResourceData.h"
#include "lookups/LookupCalls.h"
#include "widgets/DataGrid.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DatasetToolbar.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace torvel {

using namespace ScreenButtons;

ResourceGroupScreen::ResourceGroupScreen(ProductionDataModule& module, QWidget* parent)
    : RecordScreen(QStringLiteral("ResourceGroupScreen"), parent), m_module(module)
{
    ResourceData& data = module.resources();
    DataSource& source = *data.CapacityResourceGroupsDS;
    createToolbar(source, QStringLiteral("ResourceGroup"));
    // List opens the resource group lookup; m_module is reached through this, so the lookup uses
    // the module the screen was built with.
    setListRoutine(*data.CapacityResourceGroupsTable, [this] { return ListAnswer(Lookups::resourceGroupLookup(this, m_module)); });

    // The box binds its edits to the group data source, so both fields follow the current group.
    FieldsGroup* box = new FieldsGroup(QStringLiteral("ResourceGroupGroup"), QStringLiteral("Machine Capacity Resource Group"), source, this);
    box->addRow(QStringLiteral("Group Code"),
           box->bound<DataLineEdit>(QStringLiteral("RGCodeEdit"), QStringLiteral("ResourceGroupCode")));
    box->addRow(QStringLiteral("Resource Group Name"),
           box->bound<DataLineEdit>(QStringLiteral("RGNameEdit"), QStringLiteral("ResourceGroupDescription")));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("RGTabs"));
    // The model is parented to the screen, not the tab, and is read at once if the group cursor is
    // already open. The column fields must be names from the machine list query.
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
    // Stretch factor 1 gives the tabs all spare height, while the toolbar and the box keep their
    // own size.
    layout->addWidget(tabs, 1);
}

} // namespace torvel
