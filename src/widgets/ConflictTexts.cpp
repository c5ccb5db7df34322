/*
 * Answers the conflict dialog's texts by key. The program's message table, reached through
 * EntryTexts, is asked first. The built-in English table below fills in any key the message table
 * leaves empty, and keys() lists every key of that English table.
 */
#include "ConflictTexts.h"

#include "EntryTexts.h"

#include <QHash>

namespace torvel {

namespace {
const QHash<QString, QString>& englishTexts()
{
    using namespace ConflictTextKey;
    // Built on the first call and kept for the program's life; a function-local static is
    // initialised once, even when several threads call at the same time.
    static const QHash<QString, QString> texts{
        {Changed, QStringLiteral("The record was changed or deleted by another user.")},
        {Deleted, QStringLiteral("The record was deleted by another user.")},
        {Locked, QStringLiteral("The record is locked by another user; try again in a moment.")},
        {ChangedByOther, QStringLiteral("changed by another user")},
        {YoursAlso, QStringLiteral("yours: %1")},
        {EmptyValue, QStringLiteral("(empty)")},
        {ReloadKeep, QStringLiteral("Reload and keep my changes")},
        {Discard, QStringLiteral("Discard my changes")},
        {KeepAsNew, QStringLiteral("Keep as a new record")},
        {Cancel, QStringLiteral("Cancel")},
        {Close, QStringLiteral("OK")},
        {ShowDetails, QStringLiteral("Show Details...")},
        {HideDetails, QStringLiteral("Hide Details...")},
        {SaveBeforeRefresh, QStringLiteral("Save the changes before refreshing?")},
    };
    return texts;
}
} // namespace

// An unknown key gives an empty string, which is QHash::value's default.
QString ConflictTexts::builtIn(const QString& key) { return englishTexts().value(key); }

QStringList ConflictTexts::keys() { return englishTexts().keys(); }

QString ConflictTexts::text(const char* key)
{
    // The controls' provider is the program's message table once a language
    // is chosen; it answers these keys too.
    const QString translated = EntryTexts::text(key);
    // An empty translation counts as none, so an entry left blank in the message table still shows
    // the English text.
    return translated.isEmpty() ? builtIn(QString::fromLatin1(key)) : translated;
}

} // namespace torvel
