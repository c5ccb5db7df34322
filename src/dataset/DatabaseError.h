#pragma once

#include <QObject>
#include <QPointer>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <exception>
#include <vector>

namespace torvel {

// The one error type of the data layer. Carries the program's own short
// message, the server's text and the statement that failed, so the window
// boundary can show the first two and keep the third for whoever needs it.
class DatabaseError : public std::exception {
public:
    // What went wrong, where the user can do something about it.
    enum class Kind {
        Failure,   // anything else: the server's message says what
        Changed,   // another workstation changed the row since it was read
        Deleted,   // another workstation deleted the row
        Locked,    // another workstation holds the row; waiting was given up
    };
    // One field that another workstation stored differently from what this
    // one read: the field's caption, the value read, the value stored now,
    // and what this user typed when he changed it too.
    struct FieldDifference {
        QString field;
        QString label;
        QVariant read;
        QVariant stored;
        QVariant typed;
        bool typedByUser = false;
    };

    explicit DatabaseError(QString message, QString serverMessage = {}, QString statement = {});
    static DatabaseError fromSql(const QString& message, const QSqlError& error, const QString& statement = {});

    const QString& message() const { return m_message; }
    const QString& serverMessage() const { return m_serverMessage; }
    const QString& statement() const { return m_statement; }
    // The server could not be reached: the statement may succeed after the
    // connection is opened again (Connection::reconnect).
    bool connectionLost() const { return m_connectionLost; }
    static DatabaseError lostConnection(const QString& reason, const QString& statement = {});

    Kind kind() const { return m_kind; }
    // A refused write of a record another workstation changed or deleted
    // (source: the cursor whose record it is), or a lock not granted in time.
    static DatabaseError changed(QObject* source, std::vector<FieldDifference> differences, const QString& statement);
    static DatabaseError deleted(QObject* source, const QString& statement);
    static DatabaseError locked(const QString& serverMessage, const QString& statement);
    // The object (a table cursor) whose record the conflict is about; null
    // once it is gone or for other errors.
    QObject* source() const { return m_source.data(); }
    const std::vector<FieldDifference>& differences() const { return m_differences; }
    // The same error with the statement shown another way (its values written in).
    DatabaseError withStatement(const QString& statement) const;

    // The text shown to the user: the server's message when there is one, after ours.
    QString userText() const;
    const char* what() const noexcept override { return m_what.constData(); }

    // The built-in English of the messages of a kind (the window boundary
    // shows them in the user's language).
    static QString changedText();
    static QString deletedText();
    static QString lockedText();
    // "Lot No: L25-00001 → LOT-A1 (changed by another user)"
    static QString differenceLine(const FieldDifference& difference, const QString& changedByOther = {},
                                  const QString& yoursAlso = {});
    static QString shownValue(const QVariant& value);

private:
    void describe();

    QString m_message;
    QString m_serverMessage;
    QString m_statement;
    QByteArray m_what;
    bool m_connectionLost = false;
    Kind m_kind = Kind::Failure;
    QPointer<QObject> m_source;
    std::vector<FieldDifference> m_differences;
};

} // namespace torvel
