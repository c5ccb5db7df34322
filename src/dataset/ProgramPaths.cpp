#include "ProgramPaths.h"

#include <QDir>

namespace torvel::ProgramPaths {

namespace {
// The password the installed settings tables are created with. Kept as a
// setting so a site can change it without a new build.
constexpr const char* DefaultLocalTablePassword = "TorvelLocalCfg7";

QString fromEnvironment(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}
} // namespace

QString programFilesDir() { return fromEnvironment("TORVEL_PROGRAM_FILES", QStringLiteral("/opt")); }

QString settingsFile() { return QDir(programFilesDir()).filePath(QStringLiteral("Torvel/LocalSettings.DB")); }

QString workingFolderSettings() { return QDir::current().filePath(QStringLiteral("LocalSettings.DB")); }

QString wizardSettingsFile() { return QDir(programFilesDir()).filePath(QStringLiteral("Velmar/LocalSettings.DB")); }

QString aliasesFile()
{
    return fromEnvironment("TORVEL_ALIASES", QDir(programFilesDir()).filePath(QStringLiteral("Torvel/aliases.ini")));
}

QString localTablePassword()
{
    return fromEnvironment("TORVEL_LOCAL_TABLE_PASSWORD", QString::fromLatin1(DefaultLocalTablePassword));
}

} // namespace torvel::ProgramPaths
