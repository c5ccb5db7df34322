#pragma once

#include <QString>
#include <functional>

namespace torvel {

// Keys of the messages a data-entry control shows when what was typed cannot
// be stored. The program's message table holds an entry under each key.
namespace EntryTextKey {
inline constexpr auto InvalidNumber = "StrEntryInvalidNumber";     // %1 text, %2 field
inline constexpr auto NotWholeNumber = "StrEntryNotWholeNumber";   // %1 text, %2 field
inline constexpr auto NumberOutOfRange = "StrEntryNumberOutOfRange"; // %1 text, %2 field
inline constexpr auto InvalidDate = "StrEntryInvalidDate";         // %1 text, %2 field, %3 example
} // namespace EntryTextKey

// The data-entry controls' messages: built-in English until the program
// installs a provider; a key the provider does not know keeps the English,
// so a language file older than a message never shows an empty box.
class EntryTexts {
public:
    using Provider = std::function<QString(const QString& key)>;

    static void setProvider(Provider provider);
    static QString text(const char* key);
    static QString builtIn(const QString& key);
};

} // namespace torvel
