#pragma once

#include <QString>
#include <QSqlError>
#include <exception>

namespace torvel {

// The one error type of the data layer. Carries the program's own short
// message, the server's text and the statement that failed, so the window
// boundary can show the first two and keep the third for whoever needs it.
class DatabaseError : public std::exception {
public:
    explicit DatabaseError(QString message, QString serverMessage = {}, QString statement = {});
    static DatabaseError fromSql(const QString& message, const QSqlError& error, const QString& statement = {});

    const QString& message() const { return m_message; }
    const QString& serverMessage() const { return m_serverMessage; }
    const QString& statement() const { return m_statement; }
    // The server could not be reached: the statement may succeed after the
    // connection is opened again (Connection::reconnect).
    bool connectionLost() const { return m_connectionLost; }
    static DatabaseError lostConnection(const QString& reason, const QString& statement = {});
    // The text shown to the user: the server's message when there is one, after ours.
    QString userText() const;
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QString m_serverMessage;
    QString m_statement;
    QByteArray m_what;
    bool m_connectionLost = false;
};

} // namespace torvel
