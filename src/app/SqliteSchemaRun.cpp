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

#include <sys/stat.h>

namespace torvel {

namespace {
// What a file created the ordinary way gets: read and write for everybody the
// user's file-creation mask lets through. The working file was made private
// (like every temporary file); the database must not stay so, or the other
// users of a shared database would be locked out.
QFileDevice::Permissions ordinaryFilePermissions()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    const std::pair<mode_t, QFileDevice::Permission> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner}, {S_IWUSR, QFileDevice::WriteOwner},
        {S_IRGRP, QFileDevice::ReadGroup}, {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther}, {S_IWOTH, QFileDevice::WriteOther},
    };
    for (const auto& [bit, permission] : bits) {
        if (mode & bit) {
            permissions |= permission;
        }
    }
    // Qt reports the owner's bits as the user's too.
    if (mode & S_IRUSR) {
        permissions |= QFileDevice::ReadUser;
    }
    if (mode & S_IWUSR) {
        permissions |= QFileDevice::WriteUser;
    }
    return permissions;
}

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
    if (!QFile::setPermissions(work.fileName(), ordinaryFilePermissions())) {
        return notCreated(work.errorString());
    }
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
