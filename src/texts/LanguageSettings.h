#pragma once

#include <QString>

namespace torvel {

// The interface language of the workstation and the files that carry it,
// beside the program. Only the exact value "English" means the built-in
// texts; any other value, also the empty one, names the files.
class LanguageSettings {
public:
    explicit LanguageSettings(QString language, QString folder = {});

    const QString& language() const { return m_language; }
    bool isTranslated() const { return m_language != QLatin1String("English"); }
    QString formsFile() const;       // <folder>/Production.Forms.<Language>
    QString constantsFile() const;   // <folder>/Production.Constants.<Language>
    // One of the languages whose grid texts (and report engine texts) are replaced too.
    bool replacesComponentTexts() const;

private:
    QString m_language;
    QString m_folder;
};

} // namespace torvel
