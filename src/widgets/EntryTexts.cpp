/*
 * Resolves a data-entry message by its key. An installed provider is asked first; an empty answer
 * from it, or no provider at all, falls back to the built-in English table.
 */
#include "EntryTexts.h"

#include <QHash>

namespace torvel {

namespace {
// A function-local static, so the slot exists on first use whatever the order of static
// initialisation; an empty std::function means no provider is installed.
EntryTexts::Provider& installedProvider()
{
    static EntryTexts::Provider provider;
    return provider;
}

const QHash<QString, QString>& englishTexts()
{
    static const QHash<QString, QString> texts{
        {EntryTextKey::InvalidNumber, QStringLiteral("\"%1\" is not a number. Field '%2' keeps its value.")},
        {EntryTextKey::NotWholeNumber, QStringLiteral("\"%1\" is not a whole number. Field '%2' keeps its value.")},
        {EntryTextKey::NumberOutOfRange,
         QStringLiteral("\"%1\" does not fit into field '%2'. Field '%2' keeps its value.")},
        {EntryTextKey::InvalidDate,
         QStringLiteral("\"%1\" is not a valid date for field '%2'. Type a date such as %3. Field '%2' keeps its value.")},
    };
    return texts;
}
} // namespace

void EntryTexts::setProvider(Provider provider) { installedProvider() = std::move(provider); }

// A key missing from the English table yields an empty string.
QString EntryTexts::builtIn(const QString& key) { return englishTexts().value(key); }

QString EntryTexts::text(const char* key)
{
    const QString name = QString::fromLatin1(key);
    // An empty Provider converts to false, so before setProvider this step is skipped entirely.
    if (const Provider& provider = installedProvider()) {
        const QString translated = provider(name);
        if (!translated.isEmpty()) {
            return translated;
        }
    }
    return builtIn(name);
}

} // namespace torvel
