/*
 * Builds the work-center record screen from the module's resource data: a toolbar over the
 * work-center data source, a group with the code and name editors, and tabs with the current
 * center's machine list and a notes memo. The bound controls share one data source, so they follow
 * the same current record.
 */
#include "WorkCenterScreen.h"

#include "MachineListGrid.h"
#include "MachineLists.h"
#include "screens/FieldsGroup.h"
#include "screens/ScreenButtons.h"

#include "data/ProductionDataModule.h"
#include "data/ResourceData.h"
#include "lookups/LookupCalls.h"
#include "widgets/DataGrid.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DataMemo.h"
#include "widgets/DatasetToolbar.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace torvel {

using namespace ScreenButtons;

WorkCenterScreen::WorkCenterScreen(ProductionDataModule& module, QWidget* parent)
    : RecordScreen(QStringLiteral("WorkCenterScreen"), parent), m_module(module)
{
    ResourceData& data = module.resources();
    DataSource& source = *data.WorkCenterDS;
    createToolbar(source, QStringLiteral("WorkCenter"));
    // The list routine shows the work-center lookup over WorkCenterTable, run against the module
    // this screen was given.
    setListRoutine(*data.WorkCenterTable, [this] { return ListAnswer(Lookups::workCenterLookup(this, m_module)); });

    FieldsGroup* box = new FieldsGroup(QStringLiteral("WorkCenterGroup"), QStringLiteral("Work Center"), source, this);
    box->addRow(QStringLiteral("Center Code"),
           box->bound<DataLineEdit>(QStringLiteral("WCCodeEdit"), QStringLiteral("WorkCenterCode")));
    box->addRow(QStringLiteral("Work Center Name"),
           box->bound<DataLineEdit>(QStringLiteral("WCNameEdit"), QStringLiteral("WorkCenterName")));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("WCTabs"));
    // Each pair maps a field of the machine list to its column caption, here EquipmentCode under
    // "Code".
    tabs->addTab(createMachineListGrid(tabs, QStringLiteral("WCMachineGrid"), *MachineLists::ofWorkCenters(data, this),
                                       {{QStringLiteral("EquipmentCode"), QStringLiteral("Code")},
                                        {QStringLiteral("Description"), QStringLiteral("Machine Name")}}),
                 QStringLiteral("Machine/Equipment List"));
    tabs->addTab(boundControl<DataMemo>(tabs, QStringLiteral("WCNotesMemo"), source, QStringLiteral("Explanations")),
                 QStringLiteral("Notes"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar());
    layout->addWidget(box);
    // Stretch 1 gives the tabs all the height left after the toolbar and the group.
    layout->addWidget(tabs, 1);
}

} // namespace torvel
