/*
 * Holds the program's built-in English texts as constant key/text arrays and turns them into
 * MessageTable objects. productionMessages() appends seven arrays in a fixed order into the main
 * window's table. loginMessages() and wizardMessages() each build their table from a single array.
 * Every call builds a new table from the same read-only arrays, which are never changed.
 * entryTextKeys() and gridTextKeys() hand out the keys of two arrays, in array order, as views
 * into that same constant data.
 */
#include "ProductionMessages.h"

#include <iterator>

namespace torvel {

namespace {

// One built-in entry: a lookup key and its English text, both held as views. The u-literals
// written in the arrays have static storage, so these views stay valid for the whole run.
struct BuiltInText {
    // Either a msg constant's name(), which the compiler checks, or a literal key spelled out by
    // hand for texts without a msg constant here; such literals are not checked against any
    // constant.
    QStringView key;
    // The placeholders are %s in some arrays and %1, %2, ... in others, and a translation has to
    // keep the same markers as the English text.
    QStringView text;
};

// The program's own messages come first in productionMessages(), 26 entries in all: the confirm
// and error prompts, the rights levels from None to Insert/Delete, the four rights areas, the four
// work-order states and the seven query window titles.
constexpr BuiltInText programTexts[] = {
    {msg::StrRequiredFields.name(), u"You must enter all required fields ? -->"},
    {msg::StrAdmin.name(), u"Admin"},
    {msg::StrAccessdenied.name(), u"Access denied!"},
    {msg::StrAuthNone.name(), u"None"},
    {msg::StrAuthReadonly.name(), u"Read only"},
    {msg::StrAuthInsert.name(), u"Insert"},
    {msg::StrAuthUpdate.name(), u"Update"},
    {msg::StrAuthInsertDelete.name(), u"Insert/Delete"},
    {msg::StrAuthOperationsPlan.name(), u"Operations Plan"},
    {msg::StrAuthWorkOrders.name(), u"Work Orders"},
    {msg::StrAuthWorkshopControl.name(), u"Workshop Control"},
    {msg::StrAuthWorkCenters.name(), u"Work Centers"},
    {msg::StrClosetheprogram.name(), u"Close the program?"},
    {msg::StrThisrecordwillbedeleted.name(), u"This record will be deleted, are you sure?"},
    {msg::StrUserNameTooLong.name(), u"A user name can have at most 25 characters."},
    {msg::StrPending.name(), u"Pending"},
    {msg::StrActive.name(), u"Active"},
    {msg::StrCompleted.name(), u"Completed"},
    {msg::StrCancelled.name(), u"Cancelled"},
    {msg::StrWorkOrderQuery.name(), u"Work Order Query"},
    {msg::StrComponentPartQuery.name(), u"Component Part Query"},
    {msg::StrOperationsQuery.name(), u"Operations Query"},
    {msg::StrLaborOperationQuery.name(), u"Labor Operation Query"},
    {msg::StrPartMoveQuery.name(), u"Part Move Query"},
    {msg::StrReworkRejectQuery.name(), u"Rework/Reject Query"},
    {msg::StrDowntimeQuery.name(), u"Downtime Query"},
};

// Each key stands for the grid's built-in string of the same name without
// the "Str" prefix; the texts are the grid's English ones, except five where
// the table has its own wording: "Filter is Empty" (no angle brackets),
// "press button to add new condition", "Filter builder" (on the key of the
// custom filter dialog's caption), "Ok" and "All".
constexpr BuiltInText gridTexts[] = {
    {u"StrcxSDatePopupToday", u"Today"},
    {u"StrcxSDatePopupClear", u"Clear"},
    {u"StrcxSDateError", u"Invalid Date"},
    {u"StrcxSBlobButtonOK", u"&OK"},
    {u"StrcxSBlobButtonCancel", u"&Cancel"},
    {u"StrcxSBlobButtonClose", u"&Close"},
    {u"StrcxSBlobMemo", u"(MEMO)"},
    {u"StrcxSBlobMemoEmpty", u"(memo)"},
    {u"StrcxSBlobPicture", u"(PICTURE)"},
    {u"StrcxSBlobPictureEmpty", u"(picture)"},
    {u"StrscxExportToHtml", u"Export to Web page (*.html)"},
    {u"StrscxExportToXml", u"Export to XML document (*.xml)"},
    {u"StrscxExportToText", u"Export to text format (*.txt)"},
    {u"StrscxEmptyExportCache", u"Export cache is empty"},
    {u"StrscxIncorrectUnion", u"Incorrect union of cells"},
    {u"StrscxIllegalWidth", u"Illegal width of the column"},
    {u"StrscxInvalidColumnRowCount", u"Invalid column or row count"},
    {u"StrscxIllegalHeight", u"Illegal height of the row"},
    {u"StrscxInvalidColumnIndex", u"The column index %d out of bounds"},
    {u"StrscxInvalidRowIndex", u"The row index %d out of bounds"},
    {u"StrscxInvalidStyleIndex", u"Invalid style index %d"},
    {u"StrscxExportToExcel", u"Export to MS Excel (*.xls)"},
    {u"StrscxWorkbookWrite", u"Error writing XLS file"},
    {u"StrscxInvalidCellDimension", u"Invalid cell dimension"},
    {u"StrcxSTextTrue", u"True"},
    {u"StrcxSTextFalse", u"False"},
    {u"StrcxSEditValidateErrorText", u"Invalid input value. Use escape key to abandon changes"},
    {u"StrscxGridFilterIsEmpty", u"Filter is Empty"},
    {u"StrscxGridNoDataInfoText", u"<No data to display>"},
    {u"StrscxGridGroupByBoxCaption", u"Drag a column header here to group by that column"},
    {u"StrscxGridNewItemRowInfoText", u"Click here to add a new row"},
    {u"StrscxGridCustomizationFormCaption", u"Customization"},
    {u"StrscxGridCustomizationFormColumnsPageCaption", u"Columns"},
    {u"StrscxGridFilterCustomizeButtonCaption", u"Customize..."},
    {u"StrcxSGridNone", u"None"},
    {u"StrcxSGridSortColumnAsc", u"Sort Ascending"},
    {u"StrcxSGridSortColumnDesc", u"Sort Descending"},
    {u"StrcxSGridGroupByThisField", u"Group By This Field"},
    {u"StrcxSGridGroupByBox", u"Group By Box"},
    {u"StrcxSGridAlignmentSubMenu", u"Alignment"},
    {u"StrcxSGridAlignLeft", u"Align Left"},
    {u"StrcxSGridAlignRight", u"Align Right"},
    {u"StrcxSGridAlignCenter", u"Align Center"},
    {u"StrcxSGridRemoveColumn", u"Remove This Column"},
    {u"StrcxSGridFieldChooser", u"Field Chooser"},
    {u"StrcxSGridBestFit", u"Best Fit"},
    {u"StrcxSGridBestFitAllColumns", u"Best Fit (all columns)"},
    {u"StrcxSGridShowFooter", u"Footer"},
    {u"StrcxSGridShowGroupFooter", u"Group Footers"},
    {u"StrcxSGridSumMenuItem", u"Sum"},
    {u"StrcxSGridMinMenuItem", u"Min"},
    {u"StrcxSGridMaxMenuItem", u"Max"},
    {u"StrcxSGridCountMenuItem", u"Count"},
    {u"StrcxSGridAvgMenuItem", u"Average"},
    {u"StrcxSGridNoneMenuItem", u"None"},
    {u"StrcxSFilterBoolOperatorAnd", u"AND"},
    {u"StrcxSFilterBoolOperatorOr", u"OR"},
    {u"StrcxSFilterBoolOperatorNotAnd", u"NOT AND"},
    {u"StrcxSFilterBoolOperatorNotOr", u"NOT OR"},
    {u"StrcxSFilterRootButtonCaption", u"Filter"},
    {u"StrcxSFilterAddCondition", u"Add &Condition"},
    {u"StrcxSFilterAddGroup", u"Add &Group"},
    {u"StrcxSFilterRemoveRow", u"&Remove Row"},
    {u"StrcxSFilterClearAll", u"Clear &All"},
    {u"StrcxSFilterFooterAddCondition", u"press button to add new condition"},
    {u"StrcxSFilterGroupCaption", u"applies to the following conditions"},
    {u"StrcxSFilterRootGroupCaption", u"<root>"},
    {u"StrcxSFilterControlNullString", u"<empty>"},
    {u"StrcxSFilterErrorBuilding", u"Can't build filter from source"},
    {u"StrcxSFilterDialogCaption", u"Filter builder"},
    {u"StrcxSFilterDialogInvalidValue", u"Invalid value"},
    {u"StrcxSFilterDialogUse", u"Use"},
    {u"StrcxSFilterDialogSingleCharacter", u"to represent any single character"},
    {u"StrcxSFilterDialogCharactersSeries", u"to represent any series of characters"},
    {u"StrcxSFilterDialogOperationAnd", u"AND"},
    {u"StrcxSFilterDialogOperationOr", u"OR"},
    {u"StrcxSFilterDialogRows", u"Show rows where:"},
    {u"StrcxSFilterControlDialogNewFile", u"untitled.flt"},
    {u"StrcxSFilterControlDialogOpenDialogCaption", u"Open an existing filter"},
    {u"StrcxSFilterControlDialogSaveDialogCaption", u"Save the active filter to file"},
    {u"StrcxSFilterControlDialogActionSaveCaption", u"&Save As..."},
    {u"StrcxSFilterControlDialogActionOpenCaption", u"&Open..."},
    {u"StrcxSFilterControlDialogActionApplyCaption", u"&Apply"},
    {u"StrcxSFilterControlDialogActionOkCaption", u"Ok"},
    {u"StrcxSFilterControlDialogActionCancelCaption", u"Cancel"},
    {u"StrcxSFilterControlDialogFileExt", u"flt"},
    {u"StrcxSFilterControlDialogFileFilter", u"Filters (*.flt)|*.flt"},
    {u"StrcxSFilterOperatorEqual", u"equals"},
    {u"StrcxSFilterOperatorNotEqual", u"does not equal"},
    {u"StrcxSFilterOperatorLess", u"is less than"},
    {u"StrcxSFilterOperatorLessEqual", u"is less than or equal to"},
    {u"StrcxSFilterOperatorGreater", u"is greater than"},
    {u"StrcxSFilterOperatorGreaterEqual", u"is greater than or equal to"},
    {u"StrcxSFilterOperatorLike", u"like"},
    {u"StrcxSFilterOperatorNotLike", u"not like"},
    {u"StrcxSFilterOperatorBetween", u"between"},
    {u"StrcxSFilterOperatorNotBetween", u"not between"},
    {u"StrcxSFilterOperatorInList", u"in"},
    {u"StrcxSFilterOperatorNotInList", u"not in"},
    {u"StrcxSFilterOperatorYesterday", u"is yesterday"},
    {u"StrcxSFilterOperatorToday", u"is today"},
    {u"StrcxSFilterOperatorTomorrow", u"is tomorrow"},
    {u"StrcxSFilterOperatorLastWeek", u"is last week"},
    {u"StrcxSFilterOperatorLastMonth", u"is last month"},
    {u"StrcxSFilterOperatorLastYear", u"is last year"},
    {u"StrcxSFilterOperatorThisWeek", u"is this week"},
    {u"StrcxSFilterOperatorThisMonth", u"is this month"},
    {u"StrcxSFilterOperatorThisYear", u"is this year"},
    {u"StrcxSFilterOperatorNextWeek", u"is next week"},
    {u"StrcxSFilterOperatorNextMonth", u"is next month"},
    {u"StrcxSFilterOperatorNextYear", u"is next year"},
    {u"StrcxSFilterAndCaption", u"and"},
    {u"StrcxSFilterOrCaption", u"or"},
    {u"StrcxSFilterNotCaption", u"not"},
    {u"StrcxSFilterBlankCaption", u"blank"},
    {u"StrcxSFilterOperatorIsNull", u"is blank"},
    {u"StrcxSFilterOperatorIsNotNull", u"is not blank"},
    {u"StrcxSFilterOperatorBeginsWith", u"begins with"},
    {u"StrcxSFilterOperatorDoesNotBeginWith", u"does not begin with"},
    {u"StrcxSFilterOperatorEndsWith", u"ends with"},
    {u"StrcxSFilterOperatorDoesNotEndWith", u"does not end with"},
    {u"StrcxSFilterOperatorContains", u"contains"},
    {u"StrcxSFilterOperatorDoesNotContain", u"does not contain"},
    {u"StrcxSFilterBoxAllCaption", u"All"},
    {u"StrcxSFilterBoxCustomCaption", u"(Custom...)"},
    {u"StrcxSFilterBoxBlanksCaption", u"(Blanks)"},
    {u"StrcxSFilterBoxNonBlanksCaption", u"(NonBlanks)"},
};

// The login window's table is built from this array alone, so the four area names it needs are
// repeated here instead of shared with programTexts. Changing one of those wordings means changing
// it in both arrays.
constexpr BuiltInText loginTexts[] = {
    {msg::StrTitle.name(), u"Login Error"},
    {msg::StrPasswordWrong.name(), u"User name or password is not valid !"},
    {msg::StrAuthOperationsPlan.name(), u"Operations Plan"},
    {msg::StrAuthWorkOrders.name(), u"Work Orders"},
    {msg::StrAuthWorkshopControl.name(), u"Workshop Control"},
    {msg::StrAuthWorkCenters.name(), u"Work Centers"},
};

// Appends every entry of one array to the table in array order, converting both views with
// toString() so the table holds QString copies. N is deduced from the array's type, so nothing
// here assumes a size.
template <std::size_t N>
void appendTexts(MessageTable& table, const BuiltInText (&texts)[N])
{
    for (const BuiltInText& entry : texts) {
        // Within one build no key is appended twice. The seven arrays of productionMessages() have
        // distinct keys, and loginTexts repeats programTexts keys only into its own table.
        table.append(entry.key.toString(), entry.text.toString());
    }
}

// Added by this program after the grid texts: the question on closing with
// an unsaved record and the names of the records it may name.
constexpr BuiltInText programAdditions[] = {
    {msg::StrSaveChangesBeforeClosing.name(), u"Save the changes to %s before closing?"},
    {msg::StrRecordBeingEdited.name(), u"the record being edited"},
    {msg::StrRecordWorkOrder.name(), u"work order %s"},
    {msg::StrRecordLaborFeedback.name(), u"labor feedback %s"},
    {msg::StrRecordPart.name(), u"part %s"},
    {msg::StrRecordStandardOperation.name(), u"standard operation %s"},
    {msg::StrRecordRoutingPlan.name(), u"routing plan %s"},
    {msg::StrRecordCustomBOM.name(), u"custom BOM %s"},
    {msg::StrRecordMachine.name(), u"machine %s"},
    {msg::StrRecordResourceGroup.name(), u"resource group %s"},
    {msg::StrRecordWorkCenter.name(), u"work center %s"},
    {msg::StrRecordUser.name(), u"user %s"},
    // The grid's header menu entry that brings back removed columns.
    {u"StrcxSGridRestoreDefaultColumns", u"Restore Default Columns"},
};

// The data-entry controls' messages (keys of widgets/EntryTexts).
constexpr BuiltInText entryTexts[] = {
    {u"StrEntryInvalidNumber", u"\"%1\" is not a number. Field '%2' keeps its value."},
    {u"StrEntryNotWholeNumber", u"\"%1\" is not a whole number. Field '%2' keeps its value."},
    {u"StrEntryNumberOutOfRange", u"\"%1\" does not fit into field '%2'. Field '%2' keeps its value."},
    {u"StrEntryInvalidDate",
     u"\"%1\" is not a valid date for field '%2'. Type a date such as %3. Field '%2' keeps its value."},
};

// The BOM tree window and torvel-cli bom.
constexpr BuiltInText bomTreeTexts[] = {
    {msg::StrBomNoComponents.name(), u"%s has no components."},
    {msg::StrBomCycle.name(), u"A part contains itself: %s. The tree stops there."},
    {msg::StrBomUnknownPart.name(), u"%s is not a known part."},
    {msg::StrBomCodeExists.name(), u"A custom BOM with the code %s exists."},
    {msg::StrBomInputCodeTitle.name(), u"Input a BOM Code"},
    {msg::StrBomInputCodePrompt.name(), u"BOM Code"},
    {msg::StrBomInputDescriptionTitle.name(), u"Input BOM description"},
    {msg::StrBomInputDescriptionPrompt.name(), u"Description"},
    {msg::StrBomExploding.name(), u"Exploding the bill of materials..."},
};

// The query screens' checks of typed filter values.
constexpr BuiltInText queryTexts[] = {
    {msg::StrQueryNotANumber.name(), u"'%1' in %2 is not a number"},
    {msg::StrQueryNotADate.name(), u"'%1' in %2 is not a date; type it as %3 or yyyy-MM-dd"},
};

// A write that another workstation got in the way of (keys of widgets/ConflictTexts).
constexpr BuiltInText conflictTexts[] = {
    {u"StrConflictChanged", u"The record was changed or deleted by another user."},
    {u"StrConflictDeleted", u"The record was deleted by another user."},
    {u"StrConflictLocked", u"The record is locked by another user; try again in a moment."},
    {u"StrConflictChangedByOther", u"changed by another user"},
    {u"StrConflictYoursAlso", u"yours: %1"},
    {u"StrConflictEmptyValue", u"(empty)"},
    {u"StrConflictReloadKeep", u"Reload and keep my changes"},
    {u"StrConflictDiscard", u"Discard my changes"},
    {u"StrConflictKeepAsNew", u"Keep as a new record"},
    {u"StrConflictCancel", u"Cancel"},
    {u"StrConflictClose", u"OK"},
    {u"StrConflictShowDetails", u"Show Details..."},
    {u"StrConflictHideDetails", u"Hide Details..."},
    {u"StrConflictSaveBeforeRefresh", u"Save the changes before refreshing?"},
};

} // namespace

// The append order below is the table order the header describes. With the 26 program texts first,
// StrcxSDatePopupToday, the first grid key, lands as the 27th entry.
MessageTable productionMessages()
{
    // A new, empty table on each call; the arrays are only read.
    MessageTable table;
    appendTexts(table, programTexts);
    // The grid texts go in right after the program texts; gridTextKeys() lists exactly these keys,
    // in this order.
    appendTexts(table, gridTexts);
    // programAdditions also holds StrcxSGridRestoreDefaultColumns, a grid menu key kept outside
    // gridTexts, so gridTextKeys() does not return it.
    appendTexts(table, programAdditions);
    // The four data-entry messages use %1 for the typed text and %2 for the field name. %2 appears
    // twice in the out-of-range and date texts, and the date text adds %3 for a sample date.
    appendTexts(table, entryTexts);
    // The BOM tree texts use %s markers, unlike the %1 style of the entry, query and conflict
    // texts, so a translation must keep %s there.
    appendTexts(table, bomTreeTexts);
    // In both query checks %1 is the typed text; the date check's %3 is a format shown beside the
    // fixed yyyy-MM-dd.
    appendTexts(table, queryTexts);
    // Conflict texts come last; ConflictDialog fills the YoursAlso text's %1 with QString::arg.
    appendTexts(table, conflictTexts);
    return table;
}

// The login window's table holds only the six loginTexts entries and is built independently of
// productionMessages().
MessageTable loginMessages()
{
    MessageTable table;
    appendTexts(table, loginTexts);
    return table;
}

// ===== The connection wizard's own table (section TDBConnectionForm) =====
namespace {
// The connection wizard's texts all use %1-style markers. Where %2 occurs it holds a second value:
// the reason a tool did not start, the timeout in seconds, the table count or the reason a file
// could not be created.
constexpr BuiltInText wizardTexts[] = {
    {msg::StrWizardConnectionError.name(), u"The database cannot be reached: %1"},
    {msg::StrWizardConnected.name(), u"The database can be reached. Close the wizard to log in."},
    {msg::StrWizardLoginScript.name(), u"Login script"},
    {msg::StrWizardAttachScript.name(), u"Attach script"},
    {msg::StrWizardExitCode.name(), u"Exit code: %1"},
    {msg::StrWizardNoRepair.name(), u"There is no repair for the database alias: %1"},
    {msg::StrWizardNoTool.name(), u"No query tool is configured for the database driver %1."},
    {msg::StrWizardToolNotStarted.name(), u"The query tool '%1' cannot be started: %2"},
    {msg::StrWizardToolTimedOut.name(), u"The query tool '%1' did not finish within %2 seconds and was stopped."},
    {msg::StrWizardToolCrashed.name(), u"The query tool '%1' ended abnormally."},
    {msg::StrWizardScriptNotWritten.name(), u"The script cannot be written to a temporary file: %1"},
    {msg::StrWizardFileCreated.name(), u"The database file '%1' was created with %2 tables."},
    {msg::StrWizardFileExists.name(), u"The database file '%1' exists and is left as it is."},
    {msg::StrWizardFileNotCreated.name(), u"The database file '%1' cannot be created: %2"},
};
} // namespace

// A table of its own for the wizard, so these texts are neither in productionMessages() nor among
// gridTextKeys().
MessageTable wizardMessages()
{
    MessageTable table;
    appendTexts(table, wizardTexts);
    return table;
}
// ===== end of the connection wizard's table =====

QList<QStringView> entryTextKeys()
{
    // Views into entryTexts' literal keys in array order, StrEntryInvalidNumber first and
    // StrEntryInvalidDate fourth. Because they point at static literals, they outlive the returned
    // list.
    QList<QStringView> keys;
    for (const BuiltInText& entry : entryTexts) {
        keys.append(entry.key);
    }
    return keys;
}

// The same walk over gridTexts. The reserve sizes the list once from the array length, which
// std::size gives at compile time.
QList<QStringView> gridTextKeys()
{
    QList<QStringView> keys;
    keys.reserve(qsizetype(std::size(gridTexts)));
    for (const BuiltInText& entry : gridTexts) {
        keys.append(entry.key);
    }
    return keys;
}

} // namespace torvel
