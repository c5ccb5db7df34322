#include "RecordCounter.h"

#include "dataset/Connection.h"
#include "dataset/DatabaseError.h"
#include "dataset/Query.h"

#include <QHash>

namespace torvel {

namespace {
QString columnName(CounterColumn column)
{
    return column == CounterColumn::ProductionWorkOrderID ? QStringLiteral("ProductionWorkOrderID")
                                                          : QStringLiteral("ProductionLaborFeedbackID");
}

CounterColumn otherColumn(CounterColumn column)
{
    return column == CounterColumn::ProductionWorkOrderID ? CounterColumn::ProductionLaborFeedbackID
                                                          : CounterColumn::ProductionWorkOrderID;
}

// Backends whose transactions do not lock on their own. SQLite's immediate
// transaction already holds the database's write lock; PostgreSQL needs a
// table lock that excludes other draws (also while the table is still empty,
// where there is no row to lock) but not plain readers.
const QHash<QString, QString>& counterLockStatements()
{
    static const QHash<QString, QString> statements{
        {QStringLiteral("QPSQL"), QStringLiteral("LOCK TABLE dbo.NumberCounter IN EXCLUSIVE MODE")},
    };
    return statements;
}
} // namespace

int RecordCounter::draw(Connection& connection, CounterColumn column)
{
    const QString drawn = columnName(column);
    const QString other = columnName(otherColumn(column));

    Transaction transaction(connection, Transaction::Mode::Immediate);
    const QString lock = counterLockStatements().value(connection.dialect().driver());
    if (!lock.isEmpty()) {
        connection.execute(lock);
    }

    Query read(connection);
    read.setLines({QStringLiteral("SELECT %1, %2").arg(drawn, other), QStringLiteral("FROM dbo.NumberCounter")});
    read.open();
    const bool hasRow = read.next();
    const QVariant storedDrawn = hasRow ? read.value(drawn) : QVariant();
    const QVariant storedOther = hasRow ? read.value(other) : QVariant();
    read.close();
    const int number = storedDrawn.isNull() ? 0 : storedDrawn.toInt();

    Query write(connection);
    if (hasRow) {
        // The first row is the one that was read; it is found by its values
        // (the table has no key), which no other draw can change meanwhile.
        const SqlDialect& dialect = connection.dialect();
        write.setLines({QStringLiteral("UPDATE dbo.NumberCounter"), QStringLiteral("SET %1 = :Next").arg(drawn),
                        QStringLiteral("WHERE %1").arg(dialect.nullSafeEquals(drawn, QStringLiteral(":Drawn"))),
                        QStringLiteral("AND %1").arg(dialect.nullSafeEquals(other, QStringLiteral(":Other")))});
        write.bind(QStringLiteral(":Drawn"), storedDrawn);
        write.bind(QStringLiteral(":Other"), storedOther);
    } else {
        write.setLines({QStringLiteral("INSERT INTO dbo.NumberCounter (%1)").arg(drawn),
                        QStringLiteral("VALUES (:Next)")});
    }
    write.bind(QStringLiteral(":Next"), number + 1);
    if (write.exec() == 0) {
        // Only a writer that ignores the lock could have got in between.
        throw DatabaseError(QStringLiteral("The record counter was changed by another user; no number was drawn."),
                            {}, write.statement());
    }
    transaction.commit();
    return number;
}

} // namespace torvel
