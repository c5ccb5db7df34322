#include "EquipmentScreen.h"

#include "PictureBinding.h"
#include "screens/ScreenParts.h"

#include "data/ProductionDataModule.h"
#include "data/ResourceData.h"
#include "lookups/LookupCalls.h"
#include "widgets/DataComboBox.h"
#include "widgets/DataDateTimeEdit.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DataMemo.h"
#include "widgets/DatasetToolbar.h"
#include "widgets/ImageView.h"
#include "widgets/Prompter.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel {

using namespace ScreenParts;

EquipmentScreen::EquipmentScreen(ProductionDataModule& module, QWidget* parent)
    : RecordScreen(QStringLiteral("EquipmentScreen"), parent), m_module(module), m_data(module.resources())
{
    createToolbar(*m_data.EquipmentDS, QStringLiteral("Equipment"));
    setListRoutine(*m_data.EquipmentTable, [this] { return ListAnswer(chooseFromList()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar());
    layout->addWidget(createMachineGroup());
    layout->addWidget(createTabs(), 1);

    setEditStateSet(*m_data.EquipmentTable, {m_workCenterButton, m_resourceGroupButton});
}

QWidget* EquipmentScreen::createMachineGroup()
{
    QGroupBox* box = group(this, QStringLiteral("MachineGroup"), QStringLiteral("Machine"));
    DataSource& source = *m_data.EquipmentDS;
    auto* form = new QFormLayout(box);

    addRow(form, QStringLiteral("Machine Code"),
           bound<DataLineEdit>(box, QStringLiteral("MachineCodeEdit"), source, QStringLiteral("EquipmentCode")));
    auto* workCenter = bound<DataLineEdit>(box, QStringLiteral("MachineWorkCenterEdit"), source,
                                                  QStringLiteral("WorkCenterName"));
    workCenter->setReadOnly(true);
    m_workCenterButton = lookupButton(box, QStringLiteral("MachineWorkCenterBtn"));
    connectStep(m_workCenterButton, [this] { chooseWorkCenter(); });
    addLookupRow(form, QStringLiteral("Work Center"), workCenter, m_workCenterButton);
    addRow(form, QStringLiteral("Machine Description"),
           bound<DataLineEdit>(box, QStringLiteral("MachineDescriptionEdit"), source,
                                      QStringLiteral("Description")));
    auto* status = bound<DataComboBox>(box, QStringLiteral("MachineStatusCombo"), source, QStringLiteral("Status"));
    status->setValues({QStringLiteral("Active"), QStringLiteral("Inactive")});
    addRow(form, QStringLiteral("Status"), status);
    auto* resourceGroup = bound<DataLineEdit>(box, QStringLiteral("MachineResourceGroupEdit"), source,
                                                     QStringLiteral("ResourceGroupName"));
    resourceGroup->setReadOnly(true);
    m_resourceGroupButton = lookupButton(box, QStringLiteral("MachineResourceGroupBtn"));
    connectStep(m_resourceGroupButton, [this] { chooseResourceGroup(); });
    addLookupRow(form, QStringLiteral("Resource Group for Capacity Planning"), resourceGroup, m_resourceGroupButton);
    addRow(form, QStringLiteral("Serial No"),
           bound<DataLineEdit>(box, QStringLiteral("MachineSerialNoEdit"), source, QStringLiteral("SerialNo")));
    return box;
}

QTabWidget* EquipmentScreen::createTabs()
{
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("MachineTabs"));
    tabs->addTab(createModelTab(), QStringLiteral("Model Information"));
    tabs->addTab(createPictureTab(), QStringLiteral("Picture"));
    auto* notes = bound<DataMemo>(tabs, QStringLiteral("MachineNotesMemo"), *m_data.EquipmentDS,
                                         QStringLiteral("GeneralNotes"));
    tabs->addTab(notes, QStringLiteral("Notes"));
    return tabs;
}

QWidget* EquipmentScreen::createModelTab()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("MachineModelTab"));
    DataSource& source = *m_data.EquipmentDS;
    auto* grid = new QGridLayout(page);
    auto* left = new QFormLayout;
    addRow(left, QStringLiteral("Model"),
           bound<DataLineEdit>(page, QStringLiteral("MachineModelEdit"), source, QStringLiteral("Model")));
    addRow(left, QStringLiteral("Notes"),
           bound<DataMemo>(page, QStringLiteral("MachineModelNotesMemo"), source, QStringLiteral("ModelNotes")));
    auto* right = new QFormLayout;
    addRow(right, QStringLiteral("Year"),
           bound<DataLineEdit>(page, QStringLiteral("MachineYearEdit"), source, QStringLiteral("ModelYear")));
    addRow(right, QStringLiteral("Purchase Date"),
           bound<DataDateTimeEdit>(page, QStringLiteral("MachinePurchaseDateEdit"), source,
                                          QStringLiteral("PurchaseDate")));
    addRow(right, QStringLiteral("Vendor"),
           bound<DataLineEdit>(page, QStringLiteral("MachineVendorEdit"), source, QStringLiteral("Vendor")));
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget* EquipmentScreen::createPictureTab()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("MachinePictureTab"));
    m_picture = new ImageView(page);
    m_picture->setObjectName(QStringLiteral("MachinePictureView"));
    m_picture->setFocusPolicy(Qt::StrongFocus);
    new PictureBinding(*m_picture, *m_data.PictureSource, this);

    auto* load = lineButton(page, QStringLiteral("MachineLoadPictureBtn"), QStringLiteral("Load..."),
                            QStringLiteral("Load a picture from a file"));
    auto* paste = lineButton(page, QStringLiteral("MachinePastePictureBtn"), QStringLiteral("Paste"),
                             QStringLiteral("Paste the picture on the clipboard (Ctrl+V)"));
    auto* clear = lineButton(page, QStringLiteral("MachineClearPictureBtn"), QStringLiteral("Clear"),
                             QStringLiteral("Remove the picture (Delete)"));
    for (QToolButton* button : {load, paste, clear}) {
        button->setEnabled(true);
    }
    connectStep(load, [this] { loadPictureFile(); });
    connectStep(paste, [this] { m_picture->paste(); });
    connectStep(clear, [this] { m_picture->clearImage(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(load);
    buttons->addWidget(paste);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addWidget(m_picture, 1);
    return page;
}

std::optional<QString> EquipmentScreen::chooseFromList()
{
    // The list opens on the machine shown.
    return Lookups::equipmentLookup(this, m_module, m_data.EquipmentTable->value(u"EquipmentCode").toString());
}

void EquipmentScreen::chooseWorkCenter()
{
    writeChosen(*m_data.EquipmentTable, QStringLiteral("WorkCenterCode"),
                Lookups::workCenterLookup(this, m_module));
}

void EquipmentScreen::chooseResourceGroup()
{
    writeChosen(*m_data.EquipmentTable, QStringLiteral("ResourceGroupCode"),
                Lookups::resourceGroupLookup(this, m_module));
}

void EquipmentScreen::loadPictureFile()
{
    QFileDialog dialog(this, QStringLiteral("Load Picture"));
    dialog.setObjectName(QStringLiteral("MachineLoadPictureDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp *.gif);;All files (*)"));
    if (Prompter::current().exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    QString problem;
    if (!m_picture->loadFile(dialog.selectedFiles().constFirst(), &problem) && !problem.isEmpty()) {
        Prompter::current().message(problem, Prompter::Icon::Warning);
    }
}

} // namespace torvel
