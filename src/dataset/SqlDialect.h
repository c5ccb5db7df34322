#pragma once

#include "FieldDef.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace torvel {

// The few differences between the backends. Statements are written in the
// server dialect of the shared database (dbo. names, [Order], nested outer
// joins); adapt() turns them into what the backend in use accepts.
class SqlDialect {
public:
    virtual ~SqlDialect() = default;
    // The dialect of a Qt driver name. Dialects hold no state, and each lives
    // as long as the program: cursors keep referring to theirs while their
    // connection is closed and opened again.
    static const SqlDialect& of(const QString& driver);

    virtual QString driver() const = 0;
    // Rewrites a statement for this backend (bracketed names, nested joins).
    virtual QString adapt(const QString& statement) const = 0;
    // A column or table name as the generated statements write it.
    virtual QString quoteIdentifier(const QString& name) const = 0;
    // "a IS NOT DISTINCT FROM :p" and its spellings.
    virtual QString nullSafeEquals(const QString& column, const QString& placeholder) const = 0;
    // "column holds the value this program read", for the check that a row
    // is unchanged before it is written. The value went through the driver:
    // where the server keeps more than the driver reads (PostgreSQL timestamps
    // keep microseconds, the driver reads milliseconds), the comparison is made
    // at the precision read, so rows other programs wrote stay writable.
    virtual QString matchesRead(const QString& column, FieldType type, const QString& placeholder) const;
    // Values as the driver stores and returns them (date-times as ISO text on SQLite).
    virtual QVariant toDatabase(const QVariant& value, FieldType type) const;
    virtual QVariant fromDatabase(const QVariant& value, FieldType type) const;
    // "LIMIT n" or its spelling.
    virtual QString limitClause(int rows) const = 0;
    // Starts a transaction; immediate = take the write lock now.
    virtual QString beginTransaction(bool immediate) const;
    // How a read inside a transaction holds the rows it found until the
    // transaction ends: Share keeps them from being deleted or re-keyed (a
    // master while lines are written for it), Update from any change.
    // Empty where the backend locks the whole database on writing (SQLite).
    enum class RowLock { Share, Update };
    virtual QString rowLockClause(RowLock lock) const;
    // Appended to an INSERT to get the generated identity back, when the
    // backend can (PostgreSQL RETURNING); empty otherwise.
    virtual QString returningClause(const QString& column) const;
    // Statement that yields the identity of the last insert on this
    // connection, for backends without RETURNING.
    virtual QString lastIdentityStatement() const;
};

} // namespace torvel
