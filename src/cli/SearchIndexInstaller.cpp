/*
 * Adds the search index to the database of an existing workstation: it reads the DocumentSQL alias
 * from Torvel/aliases.ini, logs in, adds the index through DatabaseSetup, and reports how many
 * rows dbo.Inventory holds. SQLite opens with no login; any other driver takes the user and
 * password stored in LocalSettings.DB. Every database failure becomes a Failed SetupError.
 */
#include "SearchIndexInstaller.h"

#include "SetupError.h"

#include "dataset/AliasFile.h"
#include "dataset/Connection.h"
#include "dataset/DatabaseError.h"
#include "dataset/LocalSettingsFile.h"
#include "dataset/ProgramPaths.h"
#include "dataset/Query.h"
#include "db/DatabaseSetup.h"

#include <QDir>
#include <QFileInfo>

namespace torvel {

void SearchIndexInstaller::run(const SetupOptions& options, const DemoInstaller::Report& report)
{
    const QDir folder(QDir(QDir(options.dir).absolutePath()).filePath(QStringLiteral("Torvel")));
    const QString aliases = folder.filePath(QStringLiteral("aliases.ini"));
    // A missing aliases.ini means the folder is not a workstation, so the arguments are at fault,
    // not the database.
    if (!QFileInfo::exists(aliases)) {
        throw SetupError(SetupError::BadArguments,
                         QStringLiteral("'%1' is not a workstation folder: it has no Torvel/aliases.ini.").arg(options.dir));
    }
    Connection connection(QStringLiteral("Setup"));
    try {
        const AliasDefinition alias = AliasFile(aliases).alias(QStringLiteral("DocumentSQL"));
        Connection::Parameters login;
        if (alias.driver != QLatin1String("QSQLITE")) {
            const LocalSettings settings = LocalSettingsFile::read(folder.filePath(QStringLiteral("LocalSettings.DB")),
                                                                   ProgramPaths::localTablePassword());
            login = Connection::Parameters{settings.sqlUser, settings.sqlPassword};
        }
        connection.openDefinition(alias, login);
        report(QStringLiteral("Adding the search index to %1").arg(alias.database));
        DatabaseSetup::addSearchIndex(connection);
        Query parts(connection);
        parts.setLines({QStringLiteral("SELECT COUNT(*) FROM dbo.Inventory")});
        parts.open();
        // Reports 0 when the count query returns no row.
        report(QStringLiteral("The search index covers %1 parts.").arg(parts.next() ? parts.value(0).toLongLong() : 0));
    } catch (const DatabaseError& error) {
        throw SetupError(SetupError::Failed,
                         QStringLiteral("The search index cannot be added.") + QLatin1Char('\n') + error.userText());
    }
}

} // namespace torvel
