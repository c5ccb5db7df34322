/*
 * Builds the paths of the forms and constants language files from the language name and a folder,
 * using the program's folder when none is given.
 */
#include "LanguageSettings.h"

#include <QCoreApplication>
#include <QDir>

namespace torvel {

LanguageSettings::LanguageSettings(QString language, QString folder)
    : m_language(std::move(language)),
      m_folder(folder.isEmpty() ? QCoreApplication::applicationDirPath() : std::move(folder))
{
}

QString LanguageSettings::formsFile() const
{
    // The language name becomes the file extension verbatim, so "German" gives
    // "Production.Forms.German".
    return QDir(m_folder).filePath(QStringLiteral("Production.Forms.") + m_language);
}

QString LanguageSettings::constantsFile() const
{
    return QDir(m_folder).filePath(QStringLiteral("Production.Constants.") + m_language);
}

bool LanguageSettings::replacesComponentTexts() const
{
    // The match is exact and case-sensitive, so "german" is not in the list.
    static const QStringList languages{QStringLiteral("Spanish"), QStringLiteral("Turkish"), QStringLiteral("German"),
                                       QStringLiteral("French"),  QStringLiteral("Italian"), QStringLiteral("Russian")};
    return languages.contains(m_language);
}

} // namespace torvel
