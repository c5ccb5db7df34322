#include "WorkCenterScreen.h"

#include "MachineListGrid.h"
#include "MachineLists.h"
#include "screens/ScreenParts.h"

#include "data/ProductionDataModule.h"
#include "data/ResourceData.h"
#include "lookups/LookupCalls.h"
#include "widgets/DataGrid.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DataMemo.h"
#include "widgets/DatasetToolbar.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace torvel {

using namespace ScreenParts;

WorkCenterScreen::WorkCenterScreen(ProductionDataModule& module, QWidget* parent)
    : RecordScreen(QStringLiteral("WorkCenterScreen"), parent), m_module(module)
{
    ResourceData& data = module.resources();
    DataSource& source = *data.WorkCenterDS;
    createToolbar(source, QStringLiteral("WorkCenter"));
    setListRoutine(*data.WorkCenterTable, [this] { return ListAnswer(Lookups::workCenterLookup(this, m_module)); });

    QGroupBox* box = group(this, QStringLiteral("WorkCenterGroup"), QStringLiteral("Work Center"));
    auto* form = new QFormLayout(box);
    addRow(form, QStringLiteral("Center Code"),
           bound<DataLineEdit>(box, QStringLiteral("WCCodeEdit"), source, QStringLiteral("WorkCenterCode")));
    addRow(form, QStringLiteral("Work Center Name"),
           bound<DataLineEdit>(box, QStringLiteral("WCNameEdit"), source, QStringLiteral("WorkCenterName")));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("WCTabs"));
    tabs->addTab(createMachineListGrid(tabs, QStringLiteral("WCMachineGrid"), *MachineLists::ofWorkCenters(data, this),
                                       {{QStringLiteral("EquipmentCode"), QStringLiteral("Code")},
                                        {QStringLiteral("Description"), QStringLiteral("Machine Name")}}),
                 QStringLiteral("Machine/Equipment List"));
    tabs->addTab(bound<DataMemo>(tabs, QStringLiteral("WCNotesMemo"), source, QStringLiteral("Explanations")),
                 QStringLiteral("Notes"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar());
    layout->addWidget(box);
    layout->addWidget(tabs, 1);
}

} // namespace torvel
