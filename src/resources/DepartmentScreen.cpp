#include "DepartmentScreen.h"

#include "screens/ScreenParts.h"

#include "data/ProductionDataModule.h"
#include "data/ResourceData.h"
#include "lookups/LookupCalls.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DataMemo.h"
#include "widgets/DatasetToolbar.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace torvel {

using namespace ScreenParts;

DepartmentScreen::DepartmentScreen(ProductionDataModule& module, QWidget* parent)
    : RecordScreen(QStringLiteral("DepartmentScreen"), parent), m_module(module)
{
    ResourceData& data = module.resources();
    DataSource& source = *data.DepartmentDS;
    createToolbar(source, QStringLiteral("Department"));
    setListRoutine(*data.DepartmentTable, [this] { return ListAnswer(Lookups::departmentLookup(this, m_module)); });

    QGroupBox* box = group(this, QStringLiteral("DepartmentGroup"), QStringLiteral("Department"));
    auto* form = new QFormLayout(box);
    auto* number = bound<DataLineEdit>(box, QStringLiteral("DeptNoEdit"), source, QStringLiteral("DepartmentNo"));
    auto* name = bound<DataLineEdit>(box, QStringLiteral("DeptNameEdit"), source,
                                     QStringLiteral("DepartmentName"));
    auto* explanations = bound<DataMemo>(box, QStringLiteral("DeptExplanationsMemo"), source,
                                         QStringLiteral("Explanations"));
    number->setReadOnly(true);
    name->setReadOnly(true);
    explanations->setReadOnly(true);
    addRow(form, QStringLiteral("Department No"), number);
    addRow(form, QStringLiteral("Department Name"), name);
    addRow(form, QStringLiteral("Explanations"), explanations);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar());
    layout->addWidget(box, 1);
}

} // namespace torvel
