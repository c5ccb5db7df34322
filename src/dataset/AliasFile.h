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

// The aliases file: an INI file with one section per alias
//   [DocumentSQL]
//   Driver=QSQLITE
//   Database=/opt/Torvel/Document.db
//   Host=, Port=, Options=
// and a [Paths] section whose SystemFolder names the folder of the web pages.
class AliasFile {
public:
    explicit AliasFile(QString path);

    bool exists() const;
    // Throws DatabaseError when the file or the alias is missing.
    AliasDefinition alias(const QString& name) const;
    QString systemFolder(const QString& fallback) const;

    // Writes (or replaces) one alias section, keeping the rest of the file.
    void writeAlias(const AliasDefinition& alias) const;
    void writeSystemFolder(const QString& folder) const;

    const QString& path() const { return m_path; }

private:
    QString m_path;
};

} // namespace torvel
