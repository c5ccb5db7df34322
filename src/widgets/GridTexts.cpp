/*
 * Resolves the grid's texts by key. Once a program-wide provider function is installed, it answers
 * every key; until then, a fixed table of English texts does. The provider and the table both live
 * in function-local statics, created on first use and shared by all grids. Calling setProvider
 * with an empty function returns every lookup to the table.
 */
#include "GridTexts.h"

#include <QHash>

namespace torvel {

namespace {

// A default-constructed std::function is empty, so no provider is installed until setProvider
// stores one.
GridTexts::Provider& installedProvider()
{
    static GridTexts::Provider provider;
    return provider;
}

const QHash<QString, QString>& builtInTexts()
{
    // Keyed by the GridTextKey constants, each converted from its char pointer to a QString. A key
    // added to GridTextKey without an entry here gets an empty built-in text, not the key itself.
    static const QHash<QString, QString> texts = {
        {GridTextKey::NoDataInfoText, QStringLiteral("<No data to display>")},
        {GridTextKey::GroupByBoxCaption, QStringLiteral("Drag a column header here to group by that column")},
        {GridTextKey::NewItemRowInfoText, QStringLiteral("Click here to add a new row")},
        {GridTextKey::FilterIsEmpty, QStringLiteral("<Filter is Empty>")},
        {GridTextKey::TextTrue, QStringLiteral("True")},
        {GridTextKey::TextFalse, QStringLiteral("False")},
        {GridTextKey::SortNone, QStringLiteral("None")},
        {GridTextKey::SortColumnAsc, QStringLiteral("Sort Ascending")},
        {GridTextKey::SortColumnDesc, QStringLiteral("Sort Descending")},
        {GridTextKey::GroupByThisField, QStringLiteral("Group By This Field")},
        {GridTextKey::GroupByBox, QStringLiteral("Group By Box")},
        {GridTextKey::RemoveColumn, QStringLiteral("Remove This Column")},
        {GridTextKey::FieldChooser, QStringLiteral("Field Chooser")},
        {GridTextKey::RestoreDefaultColumns, QStringLiteral("Restore Default Columns")},
        {GridTextKey::CustomizationFormCaption, QStringLiteral("Customization")},
        {GridTextKey::CustomizationFormColumnsPage, QStringLiteral("Columns")},
        {GridTextKey::BestFit, QStringLiteral("Best Fit")},
        {GridTextKey::BestFitAllColumns, QStringLiteral("Best Fit (all columns)")},
        {GridTextKey::FilterBoxAll, QStringLiteral("(All)")},
        {GridTextKey::FilterBoxCustom, QStringLiteral("(Custom...)")},
        {GridTextKey::FilterBoxBlanks, QStringLiteral("(Blanks)")},
        {GridTextKey::FilterBoxNonBlanks, QStringLiteral("(NonBlanks)")},
        {GridTextKey::FilterDialogCaption, QStringLiteral("Custom Filter")},
        {GridTextKey::FilterDialogRows, QStringLiteral("Show rows where:")},
        {GridTextKey::FilterDialogUse, QStringLiteral("Use")},
        {GridTextKey::FilterDialogSingleCharacter, QStringLiteral("to represent any single character")},
        {GridTextKey::FilterDialogCharactersSeries, QStringLiteral("to represent any series of characters")},
        {GridTextKey::FilterDialogOperationAnd, QStringLiteral("AND")},
        {GridTextKey::FilterDialogOperationOr, QStringLiteral("OR")},
        {GridTextKey::FilterDialogInvalidValue, QStringLiteral("Invalid value")},
        {GridTextKey::FilterDialogOk, QStringLiteral("OK")},
        {GridTextKey::FilterDialogCancel, QStringLiteral("Cancel")},
        {GridTextKey::OperatorEqual, QStringLiteral("equals")},
        {GridTextKey::OperatorNotEqual, QStringLiteral("does not equal")},
        {GridTextKey::OperatorLess, QStringLiteral("is less than")},
        {GridTextKey::OperatorLessEqual, QStringLiteral("is less than or equal to")},
        {GridTextKey::OperatorGreater, QStringLiteral("is greater than")},
        {GridTextKey::OperatorGreaterEqual, QStringLiteral("is greater than or equal to")},
        {GridTextKey::OperatorLike, QStringLiteral("like")},
        {GridTextKey::OperatorNotLike, QStringLiteral("not like")},
        {GridTextKey::OperatorIsNull, QStringLiteral("is blank")},
        {GridTextKey::OperatorIsNotNull, QStringLiteral("is not blank")},
        {GridTextKey::OperatorBeginsWith, QStringLiteral("begins with")},
        {GridTextKey::OperatorDoesNotBeginWith, QStringLiteral("does not begin with")},
        {GridTextKey::OperatorEndsWith, QStringLiteral("ends with")},
        {GridTextKey::OperatorDoesNotEndWith, QStringLiteral("does not end with")},
        {GridTextKey::OperatorContains, QStringLiteral("contains")},
        {GridTextKey::OperatorDoesNotContain, QStringLiteral("does not contain")},
    };
    return texts;
}

} // namespace

// Replaces the single provider that all grids share; no earlier provider is kept, so the previous
// one is lost.
void GridTexts::setProvider(Provider provider) { installedProvider() = std::move(provider); }

// The key's bytes are read as Latin-1, which suits the plain ASCII key constants.
QString GridTexts::text(const char* key) { return text(QString::fromLatin1(key)); }

QString GridTexts::text(const QString& key)
{
    const Provider& provider = installedProvider();
    // An empty std::function tests false here, which is how setProvider with an empty function
    // brings back builtIn.
    return provider ? provider(key) : builtIn(key);
}

// QHash::value gives a default-constructed, empty QString for a key not in the table.
QString GridTexts::builtIn(const QString& key) { return builtInTexts().value(key); }

} // namespace torvel
