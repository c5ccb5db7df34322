/*
 * Turns each lookup dialog type into a one-call routine that answers with an optional code, id or
 * date. Every dataset lookup goes through runLookup, which creates and prompts the dialog and
 * reads its result slot as a QVariant. codeLookup and idLookup only convert that slot to text or
 * an integer, and the public routines only choose the dialog type and pass on an initial code. The
 * date picker has no dataset and is shown directly on the stack.
 */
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

#include "data/ProductionDataModule.h"

namespace torvel {

namespace {

// Creates the dialog on the owner, stores the initial code, runs it through
// the prompter and hands back the result slot; the dialog goes when this
// returns. A dataset that cannot be opened is reported and gives no answer.
template <typename Dialog>
std::optional<QVariant> runLookup(QWidget* owner, ProductionDataModule& module, const QString& initialCode)
{
    // The setup runs before the dialog is shown. Following the cursor's writes is what makes rows
    // stored in an editable list appear in the module's lookup tables at once. A dialog without a
    // cursor sets up nothing to follow.
    const std::unique_ptr<Dialog> dialog =
        runModalLookup<Dialog>(owner, module.productionDatabase(), [&](Dialog& d) {
            // An empty code, or one not found, leaves the dialog on its first visible row instead.
            d.setInitialCode(initialCode);
            if (TableCursor* table = d.cursor()) {
                module.lookups().followWrites(*table);
            }
        });
    if (!dialog) {
        return std::nullopt;
    }
    // The definition decides which slot is read. The later conversion accepts either kind, so an
    // Id result of 7 read through codeLookup gives the text "7".
    if (dialog->definition().result == LookupDefinition::Result::Id) {
        return dialog->idResult();
    }
    return dialog->codeResult();
}

template <typename Dialog>
Lookups::Code codeLookup(QWidget* owner, ProductionDataModule& module, const QString& initialCode = {})
{
    const std::optional<QVariant> result = runLookup<Dialog>(owner, module, initialCode);
    // Only a failed open gives nullopt. Nothing chosen still answers, with the empty text, so the
    // caller can tell the two apart.
    return result ? Lookups::Code(result->toString()) : std::nullopt;
}

template <typename Dialog>
Lookups::Id idLookup(QWidget* owner, ProductionDataModule& module)
{
    const std::optional<QVariant> result = runLookup<Dialog>(owner, module, {});
    // Nothing chosen, or a row not yet stored, answers 0. That is a real answer, not nullopt.
    return result ? Lookups::Id(result->toInt()) : std::nullopt;
}

} // namespace

namespace Lookups {

Code partLookup(QWidget* owner, ProductionDataModule& module) { return codeLookup<TComponentLookup>(owner, module); }

Code equipmentLookup(QWidget* owner, ProductionDataModule& module, const QString& initialCode)
{
    return codeLookup<TEquipmentLookup>(owner, module, initialCode);
}

Code employeeLookup(QWidget* owner, ProductionDataModule& module) { return codeLookup<TEmployeeLookup>(owner, module); }

Code workCenterLookup(QWidget* owner, ProductionDataModule& module)
{
    return codeLookup<TWorkCenterLookup>(owner, module);
}

Code departmentLookup(QWidget* owner, ProductionDataModule& module)
{
    return codeLookup<TDepartmentLookup>(owner, module);
}

Code breakdownCodeLookup(QWidget* owner, ProductionDataModule& module)
{
    return codeLookup<TBreakdownCodeLookupForm>(owner, module);
}

Code operationLookup(QWidget* owner, ProductionDataModule& module, const QString& initialCode)
{
    return codeLookup<TOperationLookup>(owner, module, initialCode);
}

Code routingPlanLookup(QWidget* owner, ProductionDataModule& module, const QString& initialCode)
{
    return codeLookup<TRoutingPlanLookup>(owner, module, initialCode);
}

Code bomLookup(QWidget* owner, ProductionDataModule& module) { return codeLookup<TBOMLookup>(owner, module); }

Code defectLookup(QWidget* owner, ProductionDataModule& module) { return codeLookup<TDefectLookup>(owner, module); }

Code resourceGroupLookup(QWidget* owner, ProductionDataModule& module, const QString& initialCode)
{
    return codeLookup<TResourceGroupLookup>(owner, module, initialCode);
}

Id workOrderTypeLookup(QWidget* owner, ProductionDataModule& module)
{
    return idLookup<TWOTypeLookupForm>(owner, module);
}

Id feedbackTypeLookup(QWidget* owner, ProductionDataModule& module)
{
    return idLookup<TFeedbackTypeLookupForm>(owner, module);
}

Id bomTypeLookup(QWidget* owner, ProductionDataModule& module) { return idLookup<TBOMTypeLookupForm>(owner, module); }

Id routingPlanTypeLookup(QWidget* owner, ProductionDataModule& module)
{
    return idLookup<TRoutingPlanTypeLookupForm>(owner, module);
}

Id operationTypeLookup(QWidget* owner, ProductionDataModule& module)
{
    return idLookup<TOperationTypeLookupForm>(owner, module);
}

// The result of exec is ignored, so closing the picker any way still returns the date it showed.
// This routine never reports a failure.
QDateTime dateLookup(QWidget* owner)
{
    TTarihLookUp dialog(owner);
    Prompter::current().exec(dialog);
    return dialog.dateResult();
}

} // namespace Lookups

} // namespace torvel
