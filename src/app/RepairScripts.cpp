/*
 * Builds the repair wizard's attach and login scripts as lists of lines, with one pair of builders
 * per database driver. The SQL Server scripts are fixed T-SQL batches separated by GO lines. The
 * PostgreSQL scripts are psql input that checks for each object before creating it. SQLite gets
 * only the schema's statements. A driver table maps each driver name to its two builders:
 * attachScript and loginScript look up the alias's driver there and call the matching builder, so
 * a driver without a row yields an empty list.
 */
#include "RepairScripts.h"

#include "db/SchemaScript.h"

#include <iterator>

namespace torvel::RepairScripts {

namespace {
// ---- SQL Server (ODBC): the local desktop server's files and login -------

// Where a local server keeps its data, in the program-files folder of several
// languages and on several drives.
constexpr const char* dataFolderRoots[] = {
    "C:\\Program Files", "C:\\Archivos de programa", "C:\\Programlar", "C:\\Programme", "C:\\Programas",
    "C:\\Programmi",     "C:\\Program",              "D:\\Program Files", "D:\\Archivos de programa",
    "D:\\Programlar",    "D:\\Programme",            "E:\\Program Files", "F:\\Program Files",
};

// Option name and value pairs. The attach script turns each pair into one sp_dboption call on the
// Document database, followed by its own GO.
constexpr const char* databaseOptions[][2] = {
    {"autoclose", "false"},
    {"bulkcopy", "false"},
    {"trunc. log", "false"},
    {"torn page detection", "true"},
    {"read only", "false"},
    {"dbo use", "false"},
    {"single", "false"},
    {"autoshrink", "false"},
    {"ANSI null default", "false"},
    {"recursive triggers", "false"},
    {"ANSI nulls", "false"},
    {"concat null yields null", "false"},
    {"cursor close on commit", "false"},
    {"default to local cursor", "false"},
    {"quoted identifier", "false"},
    {"ANSI warnings", "false"},
    {"auto create statistics", "true"},
    {"auto update statistics", "true"},
};

// Server roles the attach script gives the torvel login, one sp_addsrvrolemember batch each.
constexpr const char* serverRoles[] = {"sysadmin",     "securityadmin", "serveradmin", "setupadmin",
                                       "processadmin", "diskadmin",     "dbcreator"};

// Database roles the login script gives torvel, in whatever database the tool is connected to,
// because that script has no USE line.
constexpr const char* databaseRoles[] = {"db_accessadmin",    "db_backupoperator", "db_datareader",
                                         "db_datawriter",     "db_ddladmin",       "db_denydatareader",
                                         "db_denydatawriter", "db_owner",          "db_securityadmin"};

// The batch separator, always placed on a line of its own after a statement or block.
const QString go = QStringLiteral("GO");

// The block that creates the login "torvel" when the server lacks it. The
// language condition either stands on one line or is broken before its end.
enum class LanguageCondition { OneLine, Broken };
QStringList loginCreation(LanguageCondition condition)
{
    QStringList lines{
        QStringLiteral("if not exists (select * from master.dbo.syslogins where loginname = N'torvel')"),
        QStringLiteral("BEGIN"),
        QStringLiteral("\tdeclare @logindb nvarchar(132), @loginlang nvarchar(132) select @logindb = N'master', "
                       "@loginlang = N'us_english'"),
        QStringLiteral("\tif @logindb is null or not exists (select * from master.dbo.sysdatabases where name = "
                       "@logindb)"),
        QStringLiteral("\t\tselect @logindb = N'master'"),
    };
    const QString languageTest = QStringLiteral(
        "\tif @loginlang is null or (not exists (select * from master.dbo.syslanguages where name = @loginlang) "
        "and @loginlang <>");
    // The two variants differ only here: OneLine appends the closing N'us_english') to the test,
    // while Broken puts it on a tab-indented line of its own.
    if (condition == LanguageCondition::OneLine) {
        lines << languageTest + QStringLiteral(" N'us_english')");
    } else {
        lines << languageTest << QStringLiteral("\tN'us_english')");
    }
    lines << QStringLiteral("\t\tselect @loginlang = @@language")
          << QStringLiteral("\texec sp_addlogin N'torvel', null, @logindb, @loginlang") << QStringLiteral("END");
    return lines;
}

// Emits one sp_attach_db per data-folder root, each in a batch of its own. It then sets the
// database options, ensures the login and its server roles, and grants the login access to
// Document.
QStringList serverAttachScript()
{
    QStringList lines;
    for (const char* root : dataFolderRoots) {
        // Example: the root C:\Programme gives C:\Programme\Microsoft SQL Server\MSSQL$MSDE\Data\,
        // and Document.mdf and Document_log.LDF are appended to it.
        const QString folder = QLatin1String(root) + QStringLiteral("\\Microsoft SQL Server\\MSSQL$MSDE\\Data\\");
        lines << QStringLiteral("exec sp_attach_db @dbname='Document', ")
              << QStringLiteral("    @filename1='%1Document.mdf',").arg(folder)
              << QStringLiteral("    @filename2='%1Document_log.LDF'").arg(folder) << go;
    }
    lines << QStringLiteral("USE [document]") << go;
    lines << loginCreation(LanguageCondition::Broken);
    for (const auto& [option, value] : databaseOptions) {
        lines << QStringLiteral("exec sp_dboption N'Document', N'%1', N'%2'").arg(QLatin1String(option),
                                                                                 QLatin1String(value))
              << go;
    }
    // db chaining is set only when the server's version passes this test; any other version skips
    // the statement.
    lines << QStringLiteral("if( ( (@@microsoftversion / power(2, 24) = 8) and (@@microsoftversion & 0xffff >= 724) ) "
                            "or ( (@@microsoftversion / power(2, 24) = 7) and (@@microsoftversion & 0xffff >= 1082) ) )")
          << QStringLiteral("\texec sp_dboption N'Document', N'db chaining', N'false'") << go;
    lines << QStringLiteral("use [Document]") << go;
    lines << loginCreation(LanguageCondition::OneLine) << go;
    for (const char* role : serverRoles) {
        lines << QStringLiteral("exec sp_addsrvrolemember N'torvel', %1").arg(QLatin1String(role)) << go;
    }
    // Grants torvel access to the current database unless a user of that name already exists
    // there.
    lines << QStringLiteral("if not exists (select * from dbo.sysusers where name = N'torvel' and uid < 16382)")
          << QStringLiteral("\tEXEC sp_grantdbaccess N'torvel', N'torvel'") << go;
    return lines;
}

// Creates the login, grants it access to the current database and adds it to each database role.
// Unlike the attach script, it attaches nothing and sets no options.
QStringList serverLoginScript()
{
    // The attach script's login block with its long lines broken.
    QStringList lines{
        QStringLiteral("if not exists (select * from master.dbo.syslogins where loginname = N'torvel')"),
        QStringLiteral("BEGIN"),
        QStringLiteral("\tdeclare @logindb nvarchar(132), @loginlang nvarchar(132) "),
        QStringLiteral("\tselect @logindb = N'master', @loginlang = N'us_english'"),
        QStringLiteral("\tif @logindb is null or not exists (select * from master.dbo.sysdatabases "),
        QStringLiteral("\twhere name = @logindb)"),
        QStringLiteral("\t\tselect @logindb = N'master'"),
        QStringLiteral("\tif @loginlang is null or (not exists (select * from master.dbo.syslanguages "),
        QStringLiteral("\twhere name = @loginlang) and @loginlang <> N'us_english')"),
        QStringLiteral("\t\tselect @loginlang = @@language"),
        QStringLiteral("\texec sp_addlogin N'torvel', null, @logindb, @loginlang"),
        QStringLiteral("END"),
        go,
        QStringLiteral("if not exists (select * from dbo.sysusers where name = N'torvel' and "),
        QStringLiteral("uid < 16382)"),
        QStringLiteral("\tEXEC sp_grantdbaccess N'torvel', N'torvel'"),
        go,
    };
    for (const char* role : databaseRoles) {
        lines << QStringLiteral("exec sp_addrolemember N'%1', N'torvel'").arg(QLatin1String(role)) << go;
    }
    return lines;
}

// ---- PostgreSQL: run by psql on the server's maintenance database --------

// The alias's database name as a psql variable. psql quotes it itself where
// it is used (:'name' as a literal, :"name" as an identifier), so no name can
// change what a statement does.
QString databaseVariable(const QString& database)
{
    // Doubling backslashes and single quotes keeps the name whole inside psql's single-quoted
    // argument: a'b becomes \set database 'a''b'.
    QString quoted = database;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QStringLiteral("\\set database '%1'").arg(quoted);
}

// The SELECT returns the CREATE ROLE text only when no role named torvel exists. \gexec runs each
// returned cell as a statement, so if the role is already there, no row comes back and nothing
// runs.
QStringList roleCreation()
{
    // No password: the server's authentication rules decide who may log in as torvel.
    return {QStringLiteral("SELECT 'CREATE ROLE torvel LOGIN'"),
            QStringLiteral("  WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'torvel')"),
            QStringLiteral("\\gexec")};
}

QStringList postgresLoginScript(const AliasDefinition& alias)
{
    // ON_ERROR_STOP makes psql quit at the first failing statement, so no later line runs after a
    // failure.
    QStringList lines{QStringLiteral("\\set ON_ERROR_STOP on"), databaseVariable(alias.database)};
    lines << roleCreation();
    lines << QStringLiteral("SELECT format('GRANT ALL PRIVILEGES ON DATABASE %I TO torvel', datname)")
          << QStringLiteral("  FROM pg_database WHERE datname = :'database'") << QStringLiteral("\\gexec");
    return lines;
}

QStringList postgresAttachScript(const AliasDefinition& alias)
{
    QStringList lines{QStringLiteral("\\set ON_ERROR_STOP on"), databaseVariable(alias.database)};
    // CREATE DATABASE has no IF NOT EXISTS form, so the statement is generated and passed to
    // \gexec only when pg_database lacks the name.
    lines << QStringLiteral("SELECT format('CREATE DATABASE %I', :'database')")
          << QStringLiteral("  WHERE NOT EXISTS (SELECT 1 FROM pg_database WHERE datname = :'database')")
          << QStringLiteral("\\gexec") << QStringLiteral("\\connect -reuse-previous=on :\"database\"");
    // After the reconnect, \gset stores schema_missing. \if then loads the schema inside one
    // transaction only when schema dbo is absent, so a failure part-way leaves no partial schema.
    lines << QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM information_schema.schemata WHERE schema_name = 'dbo')")
          << QStringLiteral("  AS schema_missing \\gset") << QStringLiteral("\\if :schema_missing")
          << QStringLiteral("BEGIN;");
    for (const QString& statement : SchemaScript::forDriver(QStringLiteral("QPSQL")).statements()) {
        // Each statement gets its semicolon and is split at newlines, because the script is a list
        // of lines; a multi-line statement spans several entries.
        lines << (statement + QLatin1Char(';')).split(QLatin1Char('\n'));
    }
    lines << QStringLiteral("COMMIT;") << QStringLiteral("\\endif");
    lines << roleCreation();
    // Needs no existence check: at this point the database has been created or found, or psql has
    // already stopped.
    lines << QStringLiteral("SELECT format('GRANT ALL PRIVILEGES ON DATABASE %I TO torvel', :'database')")
          << QStringLiteral("\\gexec") << QStringLiteral("GRANT USAGE ON SCHEMA dbo TO torvel;")
          << QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA dbo TO torvel;")
          << QStringLiteral("GRANT ALL ON ALL SEQUENCES IN SCHEMA dbo TO torvel;");
    return lines;
}

// ---- SQLite: the schema the program runs into a new database file --------

QStringList sqliteAttachScript(const AliasDefinition&)
{
    // Only the semicolon-terminated schema statements. SqliteSchemaRun joins the lines with
    // newlines and splits them back into statements.
    QStringList lines;
    for (const QString& statement : SchemaScript::forDriver(QStringLiteral("QSQLITE")).statements()) {
        lines << (statement + QLatin1Char(';')).split(QLatin1Char('\n'));
    }
    return lines;
}

// The login builder for SQLite, which has no logins: always an empty list.
QStringList none(const AliasDefinition&) { return {}; }

struct DriverScripts {
    const char* driver;
    QStringList (*attach)(const AliasDefinition&);
    QStringList (*login)(const AliasDefinition&);
};

// The SQL Server builders ignore the alias, so capture-less lambdas adapt them; such lambdas
// convert to the struct's function pointers, which keeps the table constexpr.
constexpr DriverScripts driverScripts[] = {
    {"QODBC", [](const AliasDefinition&) { return serverAttachScript(); },
     [](const AliasDefinition&) { return serverLoginScript(); }},
    {"QPSQL", postgresAttachScript, postgresLoginScript},
    {"QSQLITE", sqliteAttachScript, none},
};

// Linear search by exact, case-sensitive driver name; returns nullptr when the driver has no row.
const DriverScripts* scriptsFor(const QString& driver)
{
    for (const DriverScripts& scripts : driverScripts) {
        if (driver == QLatin1String(scripts.driver)) {
            return &scripts;
        }
    }
    return nullptr;
}
} // namespace

// An unknown driver, such as one that is none of QODBC, QPSQL or QSQLITE, gets an empty list.
QStringList attachScript(const AliasDefinition& alias)
{
    const DriverScripts* scripts = scriptsFor(alias.driver);
    return scripts ? scripts->attach(alias) : QStringList{};
}

QStringList loginScript(const AliasDefinition& alias)
{
    const DriverScripts* scripts = scriptsFor(alias.driver);
    return scripts ? scripts->login(alias) : QStringList{};
}

} // namespace torvel::RepairScripts
