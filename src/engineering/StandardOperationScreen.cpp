#include "StandardOperationScreen.h"

#include "data/EngineeringData.h"
#include "data/ProductionDataModule.h"
#include "lookups/LookupCalls.h"
#include "screens/DetailLinesPage.h"
#include "screens/ScreenParts.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DataMemo.h"
#include "widgets/DatasetToolbar.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel {

using namespace ScreenParts;

StandardOperationScreen::StandardOperationScreen(ProductionDataModule& module, QWidget* parent)
    : RecordScreen(QStringLiteral("StandardOperationScreen"), parent), m_module(module)
{
    EngineeringData& data = module.engineering();
    TableCursor& operations = *data.StdOperationTable;
    DataSource& source = *data.StandardOperationDS;
    createToolbar(source, QStringLiteral("Operation"));
    setListRoutine(operations, [this] { return ListAnswer(Lookups::operationLookup(this, m_module)); });

    QGroupBox* box = group(this, QStringLiteral("StdOpGroup"), QStringLiteral("Standard Operations"));
    auto* form = new QFormLayout(box);
    addRow(form, QStringLiteral("Op.Code"),
           bound<DataLineEdit>(box, QStringLiteral("StdOpCodeEdit"), source, QStringLiteral("StandardOperationCode")));
    addRow(form, QStringLiteral("Operation Name"),
           bound<DataLineEdit>(box, QStringLiteral("StdOpNameEdit"), source, QStringLiteral("StandardOperationName")));
    auto* type = bound<DataLineEdit>(box, QStringLiteral("StdOpTypeEdit"), source, QStringLiteral("OperationTypeName"));
    type->setReadOnly(true);
    QToolButton* typeButton = lookupButton(box, QStringLiteral("StdOpTypeBtn"));
    connectStep(typeButton, [this, &operations] {
        writeChosen(operations, QStringLiteral("TypeID"), Lookups::operationTypeLookup(this, m_module));
    });
    addLookupRow(form, QStringLiteral("Type"), type, typeButton);

    TableCursor& instructions = *data.StdOperInstructionTable;
    auto* elements = new DetailLinesPage(instructions,
                                         DetailLinesPage::Names::withPrefix(QStringLiteral("StdOpElements"), QStringLiteral("Page")),
                                         {{QStringLiteral("Order"), QStringLiteral("#")},
                                          {QStringLiteral("Instruction"), QStringLiteral("Instruction")}},
                                         DetailLinesPage::ButtonFace::Text, this);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("StdOpTabs"));
    tabs->addTab(elements, QStringLiteral("Elements"));
    tabs->addTab(bound<DataMemo>(tabs, QStringLiteral("StdOpNotesMemo"), source, QStringLiteral("Notes")),
                 QStringLiteral("Notes"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar());
    layout->addWidget(box);
    layout->addWidget(tabs, 1);

    setEditStateSet(operations, {typeButton, elements->addButton(), elements->removeButton()});
}

} // namespace torvel
