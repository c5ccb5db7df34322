#pragma once

#include <QString>

namespace torvel {

// Qt's own windows (file, print and page-setup dialogs, colour picker,
// message-box buttons, the context menus of text boxes) in the interface
// language, from the translations Qt ships. Only the six languages the
// program ships files for have a catalog; any other name changes nothing.
class QtTranslations {
public:
    // "de" for "German"; empty for a language without Qt catalog.
    static QString localeName(const QString& language);
    // Installs the language's catalog on the application, once per run (a
    // second call replaces the first). False when the language has none or
    // the catalog cannot be loaded from Qt's translations folder.
    static bool install(const QString& language);
    // Takes the installed catalog off again (tests; the end of the main window).
    static void remove();
};

} // namespace torvel
