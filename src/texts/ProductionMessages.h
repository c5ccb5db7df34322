#pragma once

#include "MessageTable.h"

#include <QList>
#include <QStringView>

namespace torvel {

// The message keys code looks up. Code names these constants, never a
// string, so the compiler checks every key.
namespace msg {
inline constexpr MessageKey StrRequiredFields{u"StrRequiredFields"};
inline constexpr MessageKey StrAdmin{u"StrAdmin"};
inline constexpr MessageKey StrAccessdenied{u"StrAccessdenied"};
inline constexpr MessageKey StrAuthNone{u"StrAuthNone"};
inline constexpr MessageKey StrAuthReadonly{u"StrAuthReadonly"};
inline constexpr MessageKey StrAuthInsert{u"StrAuthInsert"};
inline constexpr MessageKey StrAuthUpdate{u"StrAuthUpdate"};
inline constexpr MessageKey StrAuthInsertDelete{u"StrAuthInsertDelete"};
inline constexpr MessageKey StrAuthOperationsPlan{u"StrAuthOperationsPlan"};
inline constexpr MessageKey StrAuthWorkOrders{u"StrAuthWorkOrders"};
inline constexpr MessageKey StrAuthWorkshopControl{u"StrAuthWorkshopControl"};
inline constexpr MessageKey StrAuthWorkCenters{u"StrAuthWorkCenters"};
// Looked up for the fifth standard rights row, but the table has no entry
// for it, so it always yields the empty text.
inline constexpr MessageKey StrAuthMaterialPlanning{u"StrAuthMaterialPlanning"};
inline constexpr MessageKey StrClosetheprogram{u"StrClosetheprogram"};
inline constexpr MessageKey StrThisrecordwillbedeleted{u"StrThisrecordwillbedeleted"};
inline constexpr MessageKey StrUserNameTooLong{u"StrUserNameTooLong"};
inline constexpr MessageKey StrPending{u"StrPending"};
inline constexpr MessageKey StrActive{u"StrActive"};
inline constexpr MessageKey StrCompleted{u"StrCompleted"};
inline constexpr MessageKey StrCancelled{u"StrCancelled"};
inline constexpr MessageKey StrWorkOrderQuery{u"StrWorkOrderQuery"};
inline constexpr MessageKey StrComponentPartQuery{u"StrComponentPartQuery"};
inline constexpr MessageKey StrOperationsQuery{u"StrOperationsQuery"};
inline constexpr MessageKey StrLaborOperationQuery{u"StrLaborOperationQuery"};
inline constexpr MessageKey StrPartMoveQuery{u"StrPartMoveQuery"};
inline constexpr MessageKey StrReworkRejectQuery{u"StrReworkRejectQuery"};
inline constexpr MessageKey StrDowntimeQuery{u"StrDowntimeQuery"};

// The program's own additions, after the grid texts.
inline constexpr MessageKey StrSaveChangesBeforeClosing{u"StrSaveChangesBeforeClosing"};
inline constexpr MessageKey StrRecordBeingEdited{u"StrRecordBeingEdited"};
inline constexpr MessageKey StrRecordWorkOrder{u"StrRecordWorkOrder"};
inline constexpr MessageKey StrRecordLaborFeedback{u"StrRecordLaborFeedback"};
inline constexpr MessageKey StrRecordPart{u"StrRecordPart"};
inline constexpr MessageKey StrRecordStandardOperation{u"StrRecordStandardOperation"};
inline constexpr MessageKey StrRecordRoutingPlan{u"StrRecordRoutingPlan"};
inline constexpr MessageKey StrRecordCustomBOM{u"StrRecordCustomBOM"};
inline constexpr MessageKey StrRecordMachine{u"StrRecordMachine"};
inline constexpr MessageKey StrRecordResourceGroup{u"StrRecordResourceGroup"};
inline constexpr MessageKey StrRecordWorkCenter{u"StrRecordWorkCenter"};
inline constexpr MessageKey StrRecordUser{u"StrRecordUser"};
// The BOM tree window and torvel-cli bom.
inline constexpr MessageKey StrBomNoComponents{u"StrBomNoComponents"};
inline constexpr MessageKey StrBomCycle{u"StrBomCycle"};
inline constexpr MessageKey StrBomUnknownPart{u"StrBomUnknownPart"};
inline constexpr MessageKey StrBomCodeExists{u"StrBomCodeExists"};
inline constexpr MessageKey StrBomInputCodeTitle{u"StrBomInputCodeTitle"};
inline constexpr MessageKey StrBomInputCodePrompt{u"StrBomInputCodePrompt"};
inline constexpr MessageKey StrBomInputDescriptionTitle{u"StrBomInputDescriptionTitle"};
inline constexpr MessageKey StrBomInputDescriptionPrompt{u"StrBomInputDescriptionPrompt"};
inline constexpr MessageKey StrBomExploding{u"StrBomExploding"};
// A query screen's filter box holding a text that is not of its kind.
inline constexpr MessageKey StrQueryNotANumber{u"StrQueryNotANumber"};
inline constexpr MessageKey StrQueryNotADate{u"StrQueryNotADate"};

// The login window's own table.
inline constexpr MessageKey StrTitle{u"StrTitle"};
inline constexpr MessageKey StrPasswordWrong{u"StrPasswordWrong"};
} // namespace msg

// The main window's table (MsgLangRes) with its built-in English texts: the
// program's messages, levels, areas and query titles, then the texts of the
// data grid's menus, editors, filters and export commands.
MessageTable productionMessages();

// The login window's table with its built-in English texts.
MessageTable loginMessages();

// ===== The connection wizard's own table (section TDBConnectionForm) =====
namespace msg {
inline constexpr MessageKey StrWizardConnectionError{u"StrWizardConnectionError"};
inline constexpr MessageKey StrWizardConnected{u"StrWizardConnected"};
inline constexpr MessageKey StrWizardLoginScript{u"StrWizardLoginScript"};
inline constexpr MessageKey StrWizardAttachScript{u"StrWizardAttachScript"};
inline constexpr MessageKey StrWizardExitCode{u"StrWizardExitCode"};
inline constexpr MessageKey StrWizardNoRepair{u"StrWizardNoRepair"};
inline constexpr MessageKey StrWizardNoTool{u"StrWizardNoTool"};
inline constexpr MessageKey StrWizardToolNotStarted{u"StrWizardToolNotStarted"};
inline constexpr MessageKey StrWizardToolTimedOut{u"StrWizardToolTimedOut"};
inline constexpr MessageKey StrWizardToolCrashed{u"StrWizardToolCrashed"};
inline constexpr MessageKey StrWizardScriptNotWritten{u"StrWizardScriptNotWritten"};
inline constexpr MessageKey StrWizardFileCreated{u"StrWizardFileCreated"};
inline constexpr MessageKey StrWizardFileExists{u"StrWizardFileExists"};
inline constexpr MessageKey StrWizardFileNotCreated{u"StrWizardFileNotCreated"};
} // namespace msg
MessageTable wizardMessages();
// ===== end of the connection wizard's table =====

// The keys of the data-entry controls' messages (numbers and dates that
// cannot be stored), which follow the program's additions.
QList<QStringView> entryTextKeys();

// The keys of the data grid's texts, in table order. The language step puts
// their (translated) texts into the grid.
QList<QStringView> gridTextKeys();

} // namespace torvel
