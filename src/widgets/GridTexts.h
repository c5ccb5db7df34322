#pragma once

#include <QString>
#include <functional>

namespace torvel {

// Keys of the grid's built-in texts. The program's message table holds an
// entry under each key; the grid asks the installed provider for them.
namespace GridTextKey {
inline constexpr auto NoDataInfoText = "StrscxGridNoDataInfoText";
inline constexpr auto GroupByBoxCaption = "StrscxGridGroupByBoxCaption";
inline constexpr auto NewItemRowInfoText = "StrscxGridNewItemRowInfoText";
inline constexpr auto FilterIsEmpty = "StrscxGridFilterIsEmpty";
inline constexpr auto TextTrue = "StrcxSTextTrue";
inline constexpr auto TextFalse = "StrcxSTextFalse";
inline constexpr auto SortNone = "StrcxSGridNone";
inline constexpr auto SortColumnAsc = "StrcxSGridSortColumnAsc";
inline constexpr auto SortColumnDesc = "StrcxSGridSortColumnDesc";
inline constexpr auto GroupByThisField = "StrcxSGridGroupByThisField";
inline constexpr auto GroupByBox = "StrcxSGridGroupByBox";
inline constexpr auto RemoveColumn = "StrcxSGridRemoveColumn";
inline constexpr auto FieldChooser = "StrcxSGridFieldChooser";
inline constexpr auto RestoreDefaultColumns = "StrcxSGridRestoreDefaultColumns";
inline constexpr auto CustomizationFormCaption = "StrscxGridCustomizationFormCaption";
inline constexpr auto CustomizationFormColumnsPage = "StrscxGridCustomizationFormColumnsPageCaption";
inline constexpr auto BestFit = "StrcxSGridBestFit";
inline constexpr auto BestFitAllColumns = "StrcxSGridBestFitAllColumns";
inline constexpr auto FilterBoxAll = "StrcxSFilterBoxAllCaption";
inline constexpr auto FilterBoxCustom = "StrcxSFilterBoxCustomCaption";
inline constexpr auto FilterBoxBlanks = "StrcxSFilterBoxBlanksCaption";
inline constexpr auto FilterBoxNonBlanks = "StrcxSFilterBoxNonBlanksCaption";
inline constexpr auto FilterDialogCaption = "StrcxSFilterDialogCaption";
inline constexpr auto FilterDialogRows = "StrcxSFilterDialogRows";
inline constexpr auto FilterDialogUse = "StrcxSFilterDialogUse";
inline constexpr auto FilterDialogSingleCharacter = "StrcxSFilterDialogSingleCharacter";
inline constexpr auto FilterDialogCharactersSeries = "StrcxSFilterDialogCharactersSeries";
inline constexpr auto FilterDialogOperationAnd = "StrcxSFilterDialogOperationAnd";
inline constexpr auto FilterDialogOperationOr = "StrcxSFilterDialogOperationOr";
inline constexpr auto FilterDialogInvalidValue = "StrcxSFilterDialogInvalidValue";
inline constexpr auto FilterDialogOk = "StrcxSFilterControlDialogActionOkCaption";
inline constexpr auto FilterDialogCancel = "StrcxSFilterControlDialogActionCancelCaption";
inline constexpr auto OperatorEqual = "StrcxSFilterOperatorEqual";
inline constexpr auto OperatorNotEqual = "StrcxSFilterOperatorNotEqual";
inline constexpr auto OperatorLess = "StrcxSFilterOperatorLess";
inline constexpr auto OperatorLessEqual = "StrcxSFilterOperatorLessEqual";
inline constexpr auto OperatorGreater = "StrcxSFilterOperatorGreater";
inline constexpr auto OperatorGreaterEqual = "StrcxSFilterOperatorGreaterEqual";
inline constexpr auto OperatorLike = "StrcxSFilterOperatorLike";
inline constexpr auto OperatorNotLike = "StrcxSFilterOperatorNotLike";
inline constexpr auto OperatorIsNull = "StrcxSFilterOperatorIsNull";
inline constexpr auto OperatorIsNotNull = "StrcxSFilterOperatorIsNotNull";
inline constexpr auto OperatorBeginsWith = "StrcxSFilterOperatorBeginsWith";
inline constexpr auto OperatorDoesNotBeginWith = "StrcxSFilterOperatorDoesNotBeginWith";
inline constexpr auto OperatorEndsWith = "StrcxSFilterOperatorEndsWith";
inline constexpr auto OperatorDoesNotEndWith = "StrcxSFilterOperatorDoesNotEndWith";
inline constexpr auto OperatorContains = "StrcxSFilterOperatorContains";
inline constexpr auto OperatorDoesNotContain = "StrcxSFilterOperatorDoesNotContain";
} // namespace GridTextKey

// The grid's built-in texts. Until the program installs a provider (it does
// so when a language replaces the grid texts) the grid speaks its own
// English; once installed, the provider's text is used as it is, even empty.
class GridTexts {
public:
    using Provider = std::function<QString(const QString& key)>;

    static void setProvider(Provider provider);   // an empty function restores the built-in texts
    static QString text(const char* key);
    static QString text(const QString& key);
    static QString builtIn(const QString& key);   // empty for an unknown key
};

} // namespace torvel
