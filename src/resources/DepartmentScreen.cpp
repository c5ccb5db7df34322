/*
 * Builds the department screen over the module's resource data. It adds a toolbar and a list
 * routine on the department table, then a group of three read-only bound fields under the toolbar.
 */
#include "DepartmentScreen.h"

#include "screens/FieldsGroup.h"
#include "screens/ScreenButtons.h"

#include "data/ProductionDataModule.h"
#include "data/ResourceData.h"
#include "lookups/LookupCalls.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DataMemo.h"
#include "widgets/DatasetToolbar.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace torvel {

using namespace ScreenButtons;

DepartmentScreen::DepartmentScreen(ProductionDataModule& module, QWidget* parent)
    : RecordScreen(QStringLiteral("DepartmentScreen"), parent), m_module(module)
{
    ResourceData& data = module.resources();
    DataSource& source = *data.DepartmentDS;
    createToolbar(source, QStringLiteral("Department"));
    // The list routine opens the department lookup and wraps its answer in a ListAnswer.
    setListRoutine(*data.DepartmentTable, [this] { return ListAnswer(Lookups::departmentLookup(this, m_module)); });

    FieldsGroup* box = new FieldsGroup(QStringLiteral("DepartmentGroup"), QStringLiteral("Department"), source, this);
    auto* number = box->bound<DataLineEdit>(QStringLiteral("DeptNoEdit"), QStringLiteral("DepartmentNo"));
    auto* name = box->bound<DataLineEdit>(QStringLiteral("DeptNameEdit"), QStringLiteral("DepartmentName"));
    auto* explanations = box->bound<DataMemo>(QStringLiteral("DeptExplanationsMemo"), QStringLiteral("Explanations"));
    // All three fields are read-only, so the screen only shows departments.
    number->setReadOnly(true);
    name->setReadOnly(true);
    explanations->setReadOnly(true);
    box->addRow(QStringLiteral("Department No"), number);
    box->addRow(QStringLiteral("Department Name"), name);
    box->addRow(QStringLiteral("Explanations"), explanations);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar());
    // A stretch factor of 1 gives the field group all the extra height.
    layout->addWidget(box, 1);
}

} // namespace torvel
