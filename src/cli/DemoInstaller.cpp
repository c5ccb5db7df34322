/*
 * Sets up a demo workstation under DIR/Torvel: it stages a settings table, aliases.ini, two HTML
 * pages and the shipped report layouts, loads the demo database into a staged SQLite file or into
 * schema dbo on PostgreSQL, and then commits the staged files. run fixes the order: make the
 * folders, refuse an existing database unless forced, stage, load, commit. On any failure it
 * removes the folders it made, and on PostgreSQL a failed commit also drops the loaded schema.
 * WorkstationLanguage lists the languages shipped beside the executable and rewrites only the
 * Language of an existing settings table.
 */
#include "DemoInstaller.h"

#include "SetupError.h"
#include "StagedFiles.h"
#include "WorkstationPages.h"

#include "dataset/Connection.h"
#include "dataset/DatabaseError.h"
#include "dataset/LocalSettingsFile.h"
#include "dataset/ProgramPaths.h"
#include "db/DatabaseSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace torvel {

namespace {
// The one alias every installed aliases.ini gets; SearchIndexInstaller looks the same name up
// again.
const QString AliasName = QStringLiteral("DocumentSQL");

// Counts as written only when open, a full-length write and flush all succeed; a short write
// throws rather than leaving a truncated file in place.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size() || !file.flush()) {
        throw SetupError(SetupError::Failed, QStringLiteral("Cannot write '%1': %2").arg(path, file.errorString()));
    }
}

// Wraps a DatabaseError as a Failed SetupError: the caller's headline, then the database's user
// text on its own line.
SetupError failed(const QString& what, const DatabaseError& error)
{
    return SetupError(SetupError::Failed, what + QLatin1Char('\n') + error.userText());
}
} // namespace

DemoInstaller::DemoInstaller(SetupOptions options, Report report)
    : m_options(std::move(options)), m_report(std::move(report))
{
}

// The Torvel subfolder of the absolute form of --dir, so a relative --dir gives the same paths
// wherever they are printed or written.
QString DemoInstaller::torvelFolder() const
{
    return QDir(QDir(m_options.dir).absolutePath()).filePath(QStringLiteral("Torvel"));
}

// Only the driver decides which fields are filled: PostgreSQL takes database, host and port from
// the options and ignores sqliteFile, while SQLite stores the file path as the database.
AliasDefinition DemoInstaller::aliasDefinition(const QString& sqliteFile) const
{
    AliasDefinition alias;
    alias.name = AliasName;
    alias.driver = m_options.driver;
    if (m_options.isPostgres()) {
        alias.database = m_options.database;
        alias.host = m_options.host;
        alias.port = m_options.port;
    } else {
        alias.database = sqliteFile;
    }
    return alias;
}

void DemoInstaller::run()
{
    const QString folder = torvelFolder();
    // The folders this run creates, deepest first, so a failure can take them back.
    QStringList createdFolders;
    // Walks up from the target to its first existing ancestor, recording each missing folder
    // deepest first; with /srv existing and --dir /srv/x, the list is /srv/x/Torvel, then /srv/x.
    for (QString path = folder; !QFileInfo::exists(path) && !QDir(path).isRoot(); path = QFileInfo(path).path()) {
        createdFolders << path;
    }
    // The report layouts' folder, made when layouts ship beside the programs.
    const QString reportsFolder = QDir(folder).filePath(QStringLiteral("Reports"));
    if (!QFileInfo::exists(reportsFolder)) {
        // Prepended because Reports lies below Torvel; rmdir only removes empty folders, so it
        // must go before its parent.
        createdFolders.prepend(reportsFolder);
    }
    const QString databaseFile = QDir(folder).filePath(QStringLiteral("Document.db"));
    try {
        if (!QDir().mkpath(folder)) {
            throw SetupError(SetupError::Failed, QStringLiteral("Cannot create the folder '%1'.").arg(folder));
        }
        // Only SQLite is checked here; PostgreSQL checks for existing tables in loadPostgres. With
        // --force the old file stays in place until commit, because the load writes to the staged
        // name.
        if (!m_options.isPostgres() && QFileInfo::exists(databaseFile) && !m_options.force) {
            throw SetupError(SetupError::Refused,
                             QStringLiteral("The database '%1' already exists; use --force to replace it.").arg(databaseFile));
        }
        StagedFiles files;
        // Built with the final Document.db path, not the staged one, so aliases.ini points where
        // the database ends up after commit.
        const AliasDefinition alias = aliasDefinition(databaseFile);
        stageWorkstationFiles(files, alias);
        if (m_options.isPostgres()) {
            loadPostgres();
        } else {
            // loadSqlite receives the temporary path that files.stage hands back.
            loadSqlite(files.stage(databaseFile));
        }
        try {
            files.commit();
        } catch (...) {
            // A failed commit after a successful PostgreSQL load would otherwise leave a filled
            // schema with no workstation files that name it.
            if (m_options.isPostgres()) {
                Connection connection(QStringLiteral("Setup"));
                Connection::Parameters parameters{m_options.user, qEnvironmentVariable("PGPASSWORD")};
                try {
                    connection.openDefinition(alias, parameters);
                    DatabaseSetup::dropSchema(connection);
                } catch (const DatabaseError&) {
                    // The server is gone; the message below is the one that matters.
                }
            }
            throw;
        }
    } catch (...) {
        for (const QString& created : createdFolders) {
            QDir().rmdir(created);  // only when empty: nothing of ours is left
        }
        throw;
    }
    m_report(QStringLiteral("Workstation files written to %1").arg(folder));
    m_report(QStringLiteral("Start the program with TORVEL_PROGRAM_FILES=%1 and log in as Admin with an empty password.")
                 .arg(QDir(m_options.dir).absolutePath()));
}

// Builds the settings and alias from the options and stages each file, so nothing reaches its
// final name before commit.
void DemoInstaller::stageWorkstationFiles(StagedFiles& files, const AliasDefinition& alias)
{
    const QDir folder(torvelFolder());
    LocalSettings settings;
    settings.language = QStringLiteral("English");
    if (m_options.isPostgres()) {
        // The program logs in with exactly these; the table keeps them as the
        // installed settings always have, behind its table password.
        settings.sqlUser = m_options.user;
        settings.sqlPassword = qEnvironmentVariable("PGPASSWORD");
    } else {
        // SQLite gets a fixed user name and no password.
        settings.sqlUser = QStringLiteral("torvel");
    }
    // Both defaults point inside the workstation folder, at the tasks page staged below.
    settings.defaultWebPage = folder.filePath(QStringLiteral("tasks.html"));
    settings.defaultFileFolder = folder.path();
    try {
        LocalSettingsFile::write(files.stage(folder.filePath(QStringLiteral("LocalSettings.DB"))), settings,
                                 ProgramPaths::localTablePassword());
        const AliasFile aliases(files.stage(folder.filePath(QStringLiteral("aliases.ini")), true));
        aliases.writeAlias(alias);
        aliases.writeSystemFolder(folder.path());
    } catch (const DatabaseError& error) {
        // Only DatabaseError is translated here; SetupError from writeFile below passes straight
        // through.
        throw failed(QStringLiteral("The workstation files cannot be written."), error);
    }
    for (const auto& [name, content] : {std::pair{QStringLiteral("calendar.html"), WorkstationPages::calendarPage()},
                                        std::pair{QStringLiteral("tasks.html"), WorkstationPages::tasksPage()}}) {
        // A site's own pages are kept.
        if (!QFileInfo::exists(folder.filePath(name))) {
            writeFile(files.stage(folder.filePath(name)), content);
        }
    }
    stageReportLayouts(files);
}

// Copies each shipped *.xml layout, in name order, into Torvel/Reports through the staging area.
void DemoInstaller::stageReportLayouts(StagedFiles& files)
{
    // The layouts ship in a Reports folder beside the programs; the program
    // also looks for them below the workstation's program-files folder.
    const QDir shipped(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Reports")));
    const QStringList layouts = shipped.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // Without shipped layouts no Reports folder is made at all.
    if (layouts.isEmpty()) {
        return;
    }
    const QDir target(QDir(torvelFolder()).filePath(QStringLiteral("Reports")));
    // The folder itself is made at once, not staged, which is why run records it for removal on
    // failure.
    if (!QDir().mkpath(target.path())) {
        throw SetupError(SetupError::Failed, QStringLiteral("Cannot create '%1'.").arg(target.path()));
    }
    for (const QString& name : layouts) {
        // A site's own layouts are kept.
        if (QFileInfo::exists(target.filePath(name))) {
            continue;
        }
        QFile source(shipped.filePath(name));
        if (!source.open(QIODevice::ReadOnly)) {
            throw SetupError(SetupError::Failed, QStringLiteral("Cannot read '%1': %2").arg(source.fileName(), source.errorString()));
        }
        // readAll loads each layout whole; an empty layout file is written as an empty file.
        writeFile(files.stage(target.filePath(name)), source.readAll());
    }
}

// Creates the schema, then loads the demo data at the options' scale, reporting progress each time
// the tens digit of the percentage changes.
void DemoInstaller::fill(Connection& connection)
{
    DatabaseSetup::createSchema(connection);
    // Starts at -10 so the first callback always reports: 0/10 is 0, while -10/10 is -1.
    int reported = -10;
    DatabaseSetup::loadDemoData(connection, m_options.scale, [this, &reported](int done, int total) {
        // With total 200 and done 37 this gives 18, in decade 1; nothing more is reported until
        // 20. A zero total counts as finished.
        const int percent = total > 0 ? done * 100 / total : 100;
        if (percent / 10 != reported / 10) {
            reported = percent;
            m_report(QStringLiteral("Loading demo data: %1 %").arg(percent));
        }
    });
}

void DemoInstaller::loadSqlite(const QString& file)
{
    m_report(QStringLiteral("Creating the demo database %1").arg(QDir(torvelFolder()).filePath(QStringLiteral("Document.db"))));
    Connection connection(QStringLiteral("Setup"));
    try {
        // Create mode with no login, on the staged file.
        connection.openDefinition(aliasDefinition(file), Connection::Parameters{}, Connection::OpenMode::Create);
        fill(connection);
        // One self-contained file, without journal files beside it.
        connection.execute(QStringLiteral("PRAGMA dbo.journal_mode = DELETE"));
        connection.close();
    } catch (const DatabaseError& error) {
        throw failed(QStringLiteral("The demo database cannot be created."), error);
    }
}

void DemoInstaller::loadPostgres()
{
    // The empty file name is ignored on PostgreSQL.
    const AliasDefinition alias = aliasDefinition({});
    m_report(QStringLiteral("Loading the demo database into %1 on %2").arg(alias.database, alias.host.isEmpty() ? QStringLiteral("the default server") : alias.host));
    Connection connection(QStringLiteral("Setup"));
    Connection::Parameters parameters;
    parameters.userName = m_options.user;
    parameters.password = qEnvironmentVariable("PGPASSWORD");
    try {
        connection.openDefinition(alias, parameters);
    } catch (const DatabaseError& error) {
        // A failed connection is reported before anything is touched, so there is no schema to
        // drop.
        throw failed(QStringLiteral("Cannot connect to the PostgreSQL server."), error);
    }
    bool created = false;
    try {
        const QStringList tables = DatabaseSetup::existingTables(connection);
        if (!tables.isEmpty()) {
            if (!m_options.force) {
                // Thrown as a SetupError, which the DatabaseError handler below does not catch; an
                // untouched schema is therefore never dropped.
                throw SetupError(SetupError::Refused,
                                 QStringLiteral("Schema dbo of database '%1' already holds %2 tables; use --force to "
                                                "drop it and load the demo data again.")
                                     .arg(alias.database)
                                     .arg(tables.size()));
            }
            m_report(QStringLiteral("Dropping schema dbo (--force)"));
            DatabaseSetup::dropSchema(connection);
        }
        // Set only after the old schema is gone, so a failed fill drops just the partly loaded
        // schema, and a failed drop of the old one is not retried.
        created = true;
        fill(connection);
    } catch (const DatabaseError& error) {
        if (created) {
            try {
                DatabaseSetup::dropSchema(connection);
            } catch (const DatabaseError&) {
                // Reported below: the load error is the cause.
            }
        }
        throw failed(QStringLiteral("The demo data cannot be loaded."), error);
    }
}

// Always starts with English; after it comes each X, in file-name order, for which both
// Production.Forms.X and Production.Constants.X exist. Forms.German with Constants.German adds
// German, while a Forms file alone adds nothing.
QStringList WorkstationLanguage::shippedLanguages(const QString& folder)
{
    const QDir dir(folder);
    QStringList languages{QStringLiteral("English")};
    const QString forms = QStringLiteral("Production.Forms.");
    for (const QString& name : dir.entryList({forms + QLatin1Char('*')}, QDir::Files, QDir::Name)) {
        const QString language = name.mid(forms.size());
        if (QFileInfo::exists(dir.filePath(QStringLiteral("Production.Constants.") + language))
            && !languages.contains(language)) {
            languages.append(language);
        }
    }
    return languages;
}

void WorkstationLanguage::list(const DemoInstaller::Report& report)
{
    for (const QString& language : shippedLanguages(QCoreApplication::applicationDirPath())) {
        report(language);
    }
}

// The name is checked before the settings file, so a bad name is reported even on a workstation
// that was never set up.
void WorkstationLanguage::write(const SetupOptions& options, const DemoInstaller::Report& report)
{
    const QStringList shipped = shippedLanguages(QCoreApplication::applicationDirPath());
    // Compared exactly, as the program compares it: "german" would name files
    // nobody ships.
    if (!shipped.contains(options.language) && !options.force) {
        throw SetupError(SetupError::BadArguments,
                         QStringLiteral("'%1' is not a shipped language (%2); use --force to set it anyway.")
                             .arg(options.language, shipped.join(QStringLiteral(", "))));
    }
    const QString file =
        QDir(QDir(options.dir).absolutePath()).filePath(QStringLiteral("Torvel/LocalSettings.DB"));
    if (!QFileInfo::exists(file)) {
        throw SetupError(SetupError::Failed,
                         QStringLiteral("'%1' does not exist; set up the workstation first (torvel-setup demo).").arg(file));
    }
    try {
        // Read, change one field, then write back, so every other setting in the table is kept as
        // it was.
        LocalSettings settings = LocalSettingsFile::read(file, ProgramPaths::localTablePassword());
        settings.language = options.language;
        LocalSettingsFile::write(file, settings, ProgramPaths::localTablePassword());
    } catch (const DatabaseError& error) {
        throw failed(QStringLiteral("The language cannot be written into '%1'.").arg(file), error);
    }
    report(QStringLiteral("Language %1 written to %2; it takes effect at the program's next start.")
               .arg(options.language, file));
}

} // namespace torvel
