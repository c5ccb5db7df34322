#include "DatabaseError.h"

namespace torvel {

DatabaseError::DatabaseError(QString message, QString serverMessage, QString statement)
    : m_message(std::move(message)), m_serverMessage(std::move(serverMessage)), m_statement(std::move(statement))
{
    m_what = userText().toUtf8();
}

DatabaseError DatabaseError::fromSql(const QString& message, const QSqlError& error, const QString& statement)
{
    QString server = error.databaseText().trimmed();
    if (server.isEmpty()) {
        server = error.driverText().trimmed();
    }
    return DatabaseError(message, server, statement);
}

DatabaseError DatabaseError::lostConnection(const QString& reason, const QString& statement)
{
    DatabaseError error(QStringLiteral("The connection to the database was lost: %1").arg(reason), QString(), statement);
    error.m_connectionLost = true;
    return error;
}

QString DatabaseError::userText() const
{
    if (m_serverMessage.isEmpty() || m_serverMessage == m_message) {
        return m_message;
    }
    if (m_message.isEmpty()) {
        return m_serverMessage;
    }
    return m_message + QLatin1Char('\n') + m_serverMessage;
}

} // namespace torvel
