#include "LookupCalls.h"

#include "TBOMLookup.h"
#include "TBOMTypeLookupForm.h"
#include "TBreakdownCodeLookupForm.h"
#include "TComponentLookup.h"
#include "TDefectLookup.h"
#include "TDepartmentLookup.h"
#include "TEmployeeLookup.h"
#include "TEquipmentLookup.h"
#include "TFeedbackTypeLookupForm.h"
#include "TOperationLookup.h"
#include "TOperationTypeLookupForm.h"
#include "TResourceGroupLookup.h"
#include "TRoutingPlanLookup.h"
#include "TRoutingPlanTypeLookupForm.h"
#include "TTarihLookUp.h"
#include "TWOTypeLookupForm.h"
#include "TWorkCenterLookup.h"

#include "ModalLookup.h"

namespace torvel {

namespace {

// Creates the dialog on the owner, stores the initial code, runs it through
// the prompter and hands back the result slot; the dialog goes when this
// returns. A dataset that cannot be opened is reported and nothing is shown.
template <typename Dialog>
QVariant runLookup(QWidget* owner, Connection& connection, const QString& initialCode)
{
    const std::unique_ptr<Dialog> dialog =
        runModalLookup<Dialog>(owner, connection, [&initialCode](Dialog& d) { d.setInitialCode(initialCode); });
    if (!dialog) {
        return {};
    }
    if (dialog->definition().result == LookupDefinition::Result::Id) {
        return dialog->idResult();
    }
    return dialog->codeResult();
}

template <typename Dialog>
QString codeLookup(QWidget* owner, Connection& connection, const QString& initialCode = {})
{
    return runLookup<Dialog>(owner, connection, initialCode).toString();
}

template <typename Dialog>
int idLookup(QWidget* owner, Connection& connection)
{
    return runLookup<Dialog>(owner, connection, {}).toInt();
}

} // namespace

namespace Lookups {

QString partLookup(QWidget* owner, Connection& connection) { return codeLookup<TComponentLookup>(owner, connection); }

QString equipmentLookup(QWidget* owner, Connection& connection, const QString& initialCode)
{
    return codeLookup<TEquipmentLookup>(owner, connection, initialCode);
}

QString employeeLookup(QWidget* owner, Connection& connection) { return codeLookup<TEmployeeLookup>(owner, connection); }

QString workCenterLookup(QWidget* owner, Connection& connection)
{
    return codeLookup<TWorkCenterLookup>(owner, connection);
}

QString departmentLookup(QWidget* owner, Connection& connection)
{
    return codeLookup<TDepartmentLookup>(owner, connection);
}

QString breakdownCodeLookup(QWidget* owner, Connection& connection)
{
    return codeLookup<TBreakdownCodeLookupForm>(owner, connection);
}

QString operationLookup(QWidget* owner, Connection& connection, const QString& initialCode)
{
    return codeLookup<TOperationLookup>(owner, connection, initialCode);
}

QString routingPlanLookup(QWidget* owner, Connection& connection, const QString& initialCode)
{
    return codeLookup<TRoutingPlanLookup>(owner, connection, initialCode);
}

QString bomLookup(QWidget* owner, Connection& connection) { return codeLookup<TBOMLookup>(owner, connection); }

QString defectLookup(QWidget* owner, Connection& connection) { return codeLookup<TDefectLookup>(owner, connection); }

QString resourceGroupLookup(QWidget* owner, Connection& connection, const QString& initialCode)
{
    return codeLookup<TResourceGroupLookup>(owner, connection, initialCode);
}

int workOrderTypeLookup(QWidget* owner, Connection& connection) { return idLookup<TWOTypeLookupForm>(owner, connection); }

int feedbackTypeLookup(QWidget* owner, Connection& connection)
{
    return idLookup<TFeedbackTypeLookupForm>(owner, connection);
}

int bomTypeLookup(QWidget* owner, Connection& connection) { return idLookup<TBOMTypeLookupForm>(owner, connection); }

int routingPlanTypeLookup(QWidget* owner, Connection& connection)
{
    return idLookup<TRoutingPlanTypeLookupForm>(owner, connection);
}

int operationTypeLookup(QWidget* owner, Connection& connection)
{
    return idLookup<TOperationTypeLookupForm>(owner, connection);
}

QDateTime dateLookup(QWidget* owner)
{
    TTarihLookUp dialog(owner);
    Prompter::current().exec(dialog);
    return dialog.dateResult();
}

} // namespace Lookups

} // namespace torvel
