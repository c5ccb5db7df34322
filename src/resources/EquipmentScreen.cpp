/*
 * Builds the equipment screen over the module's resource data. It adds a toolbar and a list
 * routine, a group of machine fields, and tabs for model details, the picture and notes. The work
 * center and resource group are shown by name in read-only edits, while their lookup buttons write
 * the chosen code into the code field. The picture tab links an ImageView to the picture source
 * and offers load, paste and clear buttons. The group must be built before setEditStateSet runs,
 * because that call takes the two lookup buttons the group creates.
 */
#include "EquipmentScreen.h"

#include "PictureBinding.h"
#include "screens/FieldsGroup.h"
#include "screens/ScreenButtons.h"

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
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel {

using namespace ScreenButtons;

EquipmentScreen::EquipmentScreen(ProductionDataModule& module, QWidget* parent)
    : RecordScreen(QStringLiteral("EquipmentScreen"), parent), m_module(module), m_data(module.resources())
{
    createToolbar(*m_data.EquipmentDS, QStringLiteral("Equipment"));
    // The list routine wraps chooseFromList's answer, so the list opens on the machine currently
    // shown.
    setListRoutine(*m_data.EquipmentTable, [this] { return ListAnswer(chooseFromList()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar());
    layout->addWidget(createMachineGroup());
    layout->addWidget(createTabs(), 1);

    // The two lookup button members are null until createMachineGroup has run, which is why this
    // call comes last.
    setEditStateSet(*m_data.EquipmentTable, {m_workCenterButton, m_resourceGroupButton});
}

QWidget* EquipmentScreen::createMachineGroup()
{
    auto* box = new FieldsGroup(QStringLiteral("MachineGroup"), QStringLiteral("Machine"), *m_data.EquipmentDS, this);

    box->addRow(QStringLiteral("Machine Code"),
           box->bound<DataLineEdit>(QStringLiteral("MachineCodeEdit"), QStringLiteral("EquipmentCode")));
    auto* workCenter = box->bound<DataLineEdit>(QStringLiteral("MachineWorkCenterEdit"), QStringLiteral("WorkCenterName"));
    workCenter->setReadOnly(true);
    m_workCenterButton = box->lookupButton(QStringLiteral("MachineWorkCenterBtn"));
    // The lookup's answer goes to WorkCenterCode, not to the WorkCenterName edit shown beside the
    // button.
    connectStep(m_workCenterButton, [this, box] {
        box->writeChosen(QStringLiteral("WorkCenterCode"), Lookups::workCenterLookup(this, m_module));
    });
    box->addRow(QStringLiteral("Work Center"), workCenter, m_workCenterButton);
    box->addRow(QStringLiteral("Machine Description"),
           box->bound<DataLineEdit>(QStringLiteral("MachineDescriptionEdit"), QStringLiteral("Description")));
    auto* status = box->bound<DataComboBox>(QStringLiteral("MachineStatusCombo"), QStringLiteral("Status"));
    // Status offers exactly these two values.
    status->setValues({QStringLiteral("Active"), QStringLiteral("Inactive")});
    box->addRow(QStringLiteral("Status"), status);
    auto* resourceGroup = box->bound<DataLineEdit>(QStringLiteral("MachineResourceGroupEdit"), QStringLiteral("ResourceGroupName"));
    resourceGroup->setReadOnly(true);
    m_resourceGroupButton = box->lookupButton(QStringLiteral("MachineResourceGroupBtn"));
    // As with the work center, the chosen code is written to ResourceGroupCode while the name edit
    // stays read-only.
    connectStep(m_resourceGroupButton, [this, box] {
        box->writeChosen(QStringLiteral("ResourceGroupCode"), Lookups::resourceGroupLookup(this, m_module));
    });
    box->addRow(QStringLiteral("Resource Group for Capacity Planning"), resourceGroup, m_resourceGroupButton);
    box->addRow(QStringLiteral("Serial No"),
           box->bound<DataLineEdit>(QStringLiteral("MachineSerialNoEdit"), QStringLiteral("SerialNo")));
    return box;
}

QTabWidget* EquipmentScreen::createTabs()
{
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("MachineTabs"));
    tabs->addTab(createModelTab(), QStringLiteral("Model Information"));
    tabs->addTab(createPictureTab(), QStringLiteral("Picture"));
    // The notes memo is bound directly as a tab page, with no field group around it.
    auto* notes = boundControl<DataMemo>(tabs, QStringLiteral("MachineNotesMemo"), *m_data.EquipmentDS,
                                         QStringLiteral("GeneralNotes"));
    tabs->addTab(notes, QStringLiteral("Notes"));
    return tabs;
}

QWidget* EquipmentScreen::createModelTab()
{
    // A flat, untitled group, because the tab itself names the page.
    auto* page = new FieldsGroup(QStringLiteral("MachineModelTab"), QString(), *m_data.EquipmentDS, this);
    page->setFlat(true);
    page->addRow(0, 0, QStringLiteral("Model"), page->bound<DataLineEdit>(QStringLiteral("MachineModelEdit"), QStringLiteral("Model")));
    page->addRow(1, 0, QStringLiteral("Notes"),
                 page->bound<DataMemo>(QStringLiteral("MachineModelNotesMemo"), QStringLiteral("ModelNotes")), nullptr,
                 nullptr, 3);
    page->addRow(0, 1, QStringLiteral("Year"), page->bound<DataLineEdit>(QStringLiteral("MachineYearEdit"), QStringLiteral("ModelYear")));
    page->addRow(1, 1, QStringLiteral("Purchase Date"),
                 page->bound<DataDateTimeEdit>(QStringLiteral("MachinePurchaseDateEdit"), QStringLiteral("PurchaseDate")));
    page->addRow(2, 1, QStringLiteral("Vendor"), page->bound<DataLineEdit>(QStringLiteral("MachineVendorEdit"), QStringLiteral("Vendor")));
    page->setGrowingRow(3);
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
    // These buttons are enabled here and are not among the buttons handed to setEditStateSet.
    for (QToolButton* button : {load, paste, clear}) {
        button->setEnabled(true);
    }
    // Loading a file opens a dialog, while paste and clear act on the view directly.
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
    // A stretch factor of 1 gives the picture all the space left under the buttons.
    layout->addWidget(m_picture, 1);
    return page;
}

// Returns the equipment lookup's answer unchanged; the constructor's list routine wraps it in a
// ListAnswer.
std::optional<QString> EquipmentScreen::chooseFromList()
{
    // The list opens on the machine shown.
    return Lookups::equipmentLookup(this, m_module, m_data.EquipmentTable->value(u"EquipmentCode").toString());
}

void EquipmentScreen::loadPictureFile()
{
    QFileDialog dialog(this, QStringLiteral("Load Picture"));
    dialog.setObjectName(QStringLiteral("MachineLoadPictureDialog"));
    // The dialog is Qt's own rather than the platform's, and it runs through Prompter::current()
    // instead of its own exec().
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp *.gif);;All files (*)"));
    // A cancel, or an accepted dialog with no file, leaves the picture unchanged.
    if (Prompter::current().exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    QString problem;
    // A warning is shown only when loading fails and the view gives a problem text; a failure with
    // an empty text shows nothing.
    if (!m_picture->loadFile(dialog.selectedFiles().constFirst(), &problem) && !problem.isEmpty()) {
        Prompter::current().message(problem, Prompter::Icon::Warning);
    }
}

} // namespace torvel
