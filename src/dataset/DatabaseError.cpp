/*
 * Builds the data layer's single error value: our message, the server's text, the failed
 * statement, and for conflicts a kind, a source object and field differences. Factories set their
 * extra fields after construction, and what() returns UTF-8 bytes cached from userText(), so a
 * factory that changes anything userText() reads must call describe() again.
 */
#include "DatabaseError.h"

#include <QDate>
#include <QDateTime>

namespace torvel {

DatabaseError::DatabaseError(QString message, QString serverMessage, QString statement)
    : m_message(std::move(message)), m_serverMessage(std::move(serverMessage)), m_statement(std::move(statement))
{
    // what() must return a pointer that lives as long as the error, so the text is formatted once
    // here into m_what.
    describe();
}

void DatabaseError::describe() { m_what = userText().toUtf8(); }

DatabaseError DatabaseError::fromSql(const QString& message, const QSqlError& error, const QString& statement)
{
    // The database's own text is preferred; the driver's text is the fallback when the database
    // said nothing.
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

QString DatabaseError::changedText() { return QStringLiteral("The record was changed or deleted by another user."); }

QString DatabaseError::deletedText() { return QStringLiteral("The record was deleted by another user."); }

QString DatabaseError::lockedText() { return QStringLiteral("The record is locked by another user; try again in a moment."); }

DatabaseError DatabaseError::changed(QObject* source, std::vector<FieldDifference> differences, const QString& statement)
{
    DatabaseError error(changedText(), QString(), statement);
    error.m_kind = Kind::Changed;
    error.m_source = source;
    error.m_differences = std::move(differences);
    // The differences were added after the constructor cached the text, so without this what()
    // would lack the difference lines; deleted() and locked() change only kind and source, which
    // userText() does not read.
    error.describe();
    return error;
}

DatabaseError DatabaseError::deleted(QObject* source, const QString& statement)
{
    DatabaseError error(deletedText(), QString(), statement);
    error.m_kind = Kind::Deleted;
    error.m_source = source;
    return error;
}

DatabaseError DatabaseError::locked(const QString& serverMessage, const QString& statement)
{
    DatabaseError error(lockedText(), serverMessage, statement);
    error.m_kind = Kind::Locked;
    return error;
}

DatabaseError DatabaseError::withStatement(const QString& statement) const
{
    // The copy keeps kind, source and differences; m_what is not rebuilt because userText() never
    // includes the statement.
    DatabaseError error = *this;
    error.m_statement = statement;
    return error;
}

QString DatabaseError::shownValue(const QVariant& value)
{
    if (value.isNull()) {
        return QStringLiteral("(empty)");
    }
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Double:
        // Fifteen significant digits show 0.1 as 0.1 instead of the 0.10000000000000001 that
        // seventeen would give.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        return QStringLiteral("(%1 bytes)").arg(value.toByteArray().size());
    default:
        return value.toString();
    }
}

QString DatabaseError::differenceLine(const FieldDifference& difference, const QString& changedByOther,
                                      const QString& yoursAlso)
{
    // Empty arguments fall back to English; the window boundary passes translated text, and
    // yoursAlso must hold a %1 for the typed value.
    const QString other = changedByOther.isEmpty() ? QStringLiteral("changed by another user") : changedByOther;
    QString line = QStringLiteral("%1: %2 \u2192 %3 (%4)")
                       .arg(difference.label, shownValue(difference.read), shownValue(difference.stored), other);
    if (difference.typedByUser) {
        const QString yours = yoursAlso.isEmpty() ? QStringLiteral("yours: %1") : yoursAlso;
        line += QStringLiteral("; ") + yours.arg(shownValue(difference.typed));
    }
    return line;
}

QString DatabaseError::userText() const
{
    QString text;
    // Message "Save failed" with server text "duplicate key" gives "Save failed\nduplicate key"; a
    // server text equal to the message is shown once.
    if (m_serverMessage.isEmpty() || m_serverMessage == m_message) {
        text = m_message;
    } else if (m_message.isEmpty()) {
        text = m_serverMessage;
    } else {
        text = m_message + QLatin1Char('\n') + m_serverMessage;
    }
    for (const FieldDifference& difference : m_differences) {
        text += QLatin1Char('\n') + differenceLine(difference);
    }
    return text;
}

} // namespace torvel
