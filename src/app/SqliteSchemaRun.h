#pragma once

#include "ScriptRun.h"

namespace torvel {

class MessageTable;

// The attach step of a SQLite alias: the database is a file, so instead of a
// server's query tool the program itself creates the missing file and runs
// the script's statements in it. A file that is already there, database or
// not, is never touched. The file appears under its name only once every
// statement has run, so a failed creation leaves nothing behind that would
// look like a database.
class SqliteSchemaRun : public ScriptRunner {
public:
    SqliteSchemaRun(QString databaseFile, const MessageTable& messages);

    ScriptRun run(const QStringList& script) override;

private:
    QString m_databaseFile;
    const MessageTable& m_messages;
};

} // namespace torvel
