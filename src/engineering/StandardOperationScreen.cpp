#include "StandardOperationScreen.h"

#include "data/EngineeringData.h"
#include "data/ProductionDataModule.h"
#include "lookups/LookupCalls.h"
#include "resources/ScreenParts.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DataMemo.h"
#include "widgets/DatasetToolbar.h"
#include "widgets/EditStateButtons.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel {

using namespace ScreenParts;

StandardOperationScreen::StandardOperationScreen(ProductionDataModule& module, QWidget* parent)
    : QWidget(parent), m_module(module)
{
    setObjectName(QStringLiteral("StandardOperationScreen"));
    EngineeringData& data = module.engineering();
    TableCursor& operations = *data.StdOperationTable;
    DataSource& source = *data.StandardOperationDS;
    const Toolbar toolbar = createToolbar(this, source, QStringLiteral("Operation"));
    connectStep(toolbar.list, [this, &operations] {
        moveToChosen(operations, Lookups::operationLookup(this, m_module));
    });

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
    const LinesPage elements = createLinesPage(this, QStringLiteral("StdOpElements"), instructions,
                                               {{QStringLiteral("Order"), QStringLiteral("#")},
                                                {QStringLiteral("Instruction"), QStringLiteral("Instruction")}});
    connectInsertRemove(elements, instructions);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("StdOpTabs"));
    tabs->addTab(elements.page, QStringLiteral("Elements"));
    tabs->addTab(bound<DataMemo>(tabs, QStringLiteral("StdOpNotesMemo"), source, QStringLiteral("Notes")),
                 QStringLiteral("Notes"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar.bar);
    layout->addWidget(box);
    layout->addWidget(tabs, 1);

    auto* editState = new EditStateButtons(operations, this);
    editState->add(QList<QWidget*>{typeButton, elements.add, elements.remove});
}

} // namespace torvel
