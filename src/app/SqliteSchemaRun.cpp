#include "SqliteSchemaRun.h"

#include "dataset/Connection.h"
#include "dataset/DatabaseError.h"
#include "db/SchemaScript.h"
#include "texts/MessageTable.h"
#include "texts/ProductionMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace torvel {

namespace {
// Runs the statements in the (empty) file at path; returns the number of tables made.
int createSchema(const QString& path, const QStringList& statements)
{
    static const QRegularExpression createTable(QStringLiteral(R"(^\s*CREATE\s+TABLE\b)"),
                                                QRegularExpression::CaseInsensitiveOption);
    AliasDefinition definition;
    definition.name = QStringLiteral("DocumentSQL");
    definition.driver = QStringLiteral("QSQLITE");
    definition.database = path;
    Connection connection(QStringLiteral("ConnectionDB"));
    connection.openDefinition(definition, {}, Connection::OpenMode::Create);
    int tables = 0;
    Transaction transaction(connection);
    for (const QString& statement : statements) {
        connection.execute(statement);
        tables += createTable.match(statement).hasMatch() ? 1 : 0;
    }
    transaction.commit();
    return tables;
}
} // namespace

SqliteSchemaRun::SqliteSchemaRun(QString databaseFile, const MessageTable& messages)
    : m_databaseFile(std::move(databaseFile)), m_messages(messages)
{
}

ScriptRun SqliteSchemaRun::run(const QStringList& script)
{
    ScriptRun result;
    const QFileInfo target(m_databaseFile);
    if (target.exists() || target.isSymLink()) {
        result.message = m_messages.text(msg::StrWizardFileExists).arg(m_databaseFile);
        return result;
    }
    const auto notCreated = [&](const QString& reason) {
        result.message = m_messages.text(msg::StrWizardFileNotCreated).arg(m_databaseFile, reason);
        return result;
    };
    if (m_databaseFile.isEmpty()) {
        return notCreated(QStringLiteral("no file name"));
    }
    // Beside the target, so the final rename stays on one file system.
    QTemporaryFile work(QDir(target.absolutePath()).filePath(QLatin1Char('.') + target.fileName()
                                                             + QStringLiteral(".XXXXXX")));
    if (!work.open()) {
        return notCreated(work.errorString());
    }
    work.close();
    int tables = 0;
    try {
        tables = createSchema(work.fileName(), SchemaScript::split(script.join(QLatin1Char('\n'))));
    } catch (const DatabaseError& error) {
        return notCreated(error.userText());
    }
    // QFile::rename never replaces an existing file: one that appeared
    // meanwhile is kept and this one dropped.
    if (!QFile::rename(work.fileName(), m_databaseFile)) {
        return notCreated(QFileInfo::exists(m_databaseFile)
                              ? m_messages.text(msg::StrWizardFileExists).arg(m_databaseFile)
                              : work.errorString());
    }
    work.setAutoRemove(false);
    result.succeeded = true;
    result.message = m_messages.text(msg::StrWizardFileCreated).arg(m_databaseFile, QString::number(tables));
    return result;
}

} // namespace torvel
