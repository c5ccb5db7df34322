/*
 * Builds the standard operation screen over its data source: header fields for code and name, an
 * operation type shown by name and chosen through a lookup, an Elements tab over the instruction
 * cursor with order and instruction columns, and a notes memo bound to the header. The type button
 * and the elements page's add and remove buttons go to setEditStateSet with the operation cursor.
 */
#include "StandardOperationScreen.h"

#include "data/EngineeringData.h"
#include "data/ProductionDataModule.h"
#include "lookups/LookupCalls.h"
#include "screens/DetailLinesPage.h"
#include "screens/FieldsGroup.h"
#include "screens/ScreenButtons.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DataMemo.h"
#include "widgets/DatasetToolbar.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel {

using namespace ScreenButtons;

StandardOperationScreen::StandardOperationScreen(ProductionDataModule& module, QWidget* parent)
    : RecordScreen(QStringLiteral("StandardOperationScreen"), parent), m_module(module)
{
    EngineeringData& data = module.engineering();
    TableCursor& operations = *data.StdOperationTable;
    DataSource& source = *data.StandardOperationDS;
    createToolbar(source, QStringLiteral("Operation"));
    // The toolbar's list step opens the operation lookup, and its answer is wrapped as a
    // ListAnswer.
    setListRoutine(operations, [this] { return ListAnswer(Lookups::operationLookup(this, m_module)); });

    FieldsGroup* box = new FieldsGroup(QStringLiteral("StdOpGroup"), QStringLiteral("Standard Operations"), source, this);
    box->addRow(QStringLiteral("Op.Code"),
           box->bound<DataLineEdit>(QStringLiteral("StdOpCodeEdit"), QStringLiteral("StandardOperationCode")));
    box->addRow(QStringLiteral("Operation Name"),
           box->bound<DataLineEdit>(QStringLiteral("StdOpNameEdit"), QStringLiteral("StandardOperationName")));
    // The name edit is read-only; the type is changed only by the button, which writes the chosen
    // ID into TypeID.
    auto* type = box->bound<DataLineEdit>(QStringLiteral("StdOpTypeEdit"), QStringLiteral("OperationTypeName"));
    type->setReadOnly(true);
    QToolButton* typeButton = box->lookupButton(QStringLiteral("StdOpTypeBtn"));
    connectStep(typeButton, [this, box] {
        box->writeChosen(QStringLiteral("TypeID"), Lookups::operationTypeLookup(this, m_module));
    });
    box->addRow(QStringLiteral("Type"), type, typeButton);

    TableCursor& instructions = *data.StdOperInstructionTable;
    // No lookup columns here: order and instruction are typed directly.
    auto* elements = new DetailLinesPage(instructions,
                                         DetailLinesPage::Names::withPrefix(QStringLiteral("StdOpElements"), QStringLiteral("Page")),
                                         {{QStringLiteral("Order"), QStringLiteral("#")},
                                          {QStringLiteral("Instruction"), QStringLiteral("Instruction")}},
                                         DetailLinesPage::ButtonFace::Text, this);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("StdOpTabs"));
    tabs->addTab(elements, QStringLiteral("Elements"));
    // The memo is bound to the header source, not to the lines, so the notes belong to the
    // operation itself.
    tabs->addTab(boundControl<DataMemo>(tabs, QStringLiteral("StdOpNotesMemo"), source, QStringLiteral("Notes")),
                 QStringLiteral("Notes"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar());
    layout->addWidget(box);
    // Stretch 1 gives the tabs all spare height below the header.
    layout->addWidget(tabs, 1);

    setEditStateSet(operations, {typeButton, elements->addButton(), elements->removeButton()});
}

} // namespace torvel
