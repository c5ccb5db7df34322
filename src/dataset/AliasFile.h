#pragma once

#include <QString>

namespace torvel {

// One database alias: which Qt driver reaches the database and where.
struct AliasDefinition {
    QString name;
    QString driver;     // QSQLITE, QPSQL or QODBC
    QString database;   // file (SQLite), database name (PostgreSQL), DSN (ODBC)
    QString host;
    int port = -1;
    QString options;    // driver connect options, passed on unchanged
};

// How the connection wizard reaches a database server's command-line query
// tool. The arguments are one line split like a command line (double quotes
// keep blanks inside an argument), never handed to a shell; {script} and
// {log} stand for the wizard's private script and log files.
struct WizardTool {
    QString program;
    QString arguments;
    int timeoutSeconds = 120;   // a run still going after this is stopped
};

// The aliases file: an INI file with one section per alias
//   [DocumentSQL]
//   Driver=QSQLITE
//   Database=/opt/Torvel/Document.db
//   Host=, Port=, Options=
// a [Paths] section whose SystemFolder names the folder of the web pages, and
// a [Wizard] section with the query tool of each driver:
//   QPSQL.Program=psql
//   QPSQL.Arguments=-X -v ON_ERROR_STOP=1 -d postgres -f {script} -o {log}
//   QPSQL.Timeout=120
//   QODBC.Program=sqlcmd
//   QODBC.Arguments=-E -S (local)\\msde -i {script} -o {log}
// (a backslash is written twice; a value holding a comma is put in quotes).
class AliasFile {
public:
    explicit AliasFile(QString path);

    bool exists() const;
    // Throws DatabaseError when the file or the alias is missing.
    AliasDefinition alias(const QString& name) const;
    QString systemFolder(const QString& fallback) const;
    // The query tool of a driver from [Wizard]; what the file leaves out is
    // the driver's usual tool (sqlcmd for QODBC, psql for QPSQL, none else).
    WizardTool wizardTool(const QString& driver) const;

    // Writes (or replaces) one alias section, keeping the rest of the file.
    void writeAlias(const AliasDefinition& alias) const;
    void writeSystemFolder(const QString& folder) const;
    void writeWizardTool(const QString& driver, const WizardTool& tool) const;

    const QString& path() const { return m_path; }

private:
    QString m_path;
};

} // namespace torvel
