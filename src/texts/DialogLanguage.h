#pragma once

#include <QString>

class QWidget;

namespace torvel {

// The main window's form-language settings, which every lookup dialog takes
// over each time it is shown: the language file its form translator uses and
// whether that translator is switched on. The main window sets them once it
// has applied its own language; until then dialogs keep their built-in texts.
class DialogLanguage {
public:
    static void follow(const QString& formsFilePath, bool translationOn);
    static QString formsFilePath();
    static bool isTranslationOn();

    // Puts the current form texts on a dialog and lets the file fill itself
    // with the texts it still lacks. The section is the dialog's class name
    // without namespace ("TComponentLookup"). Nothing happens while
    // translation is off. A file that cannot be written keeps the texts
    // already applied.
    static void applyTo(QWidget& dialog);
    static QString sectionOf(const QWidget& dialog);
};

} // namespace torvel
