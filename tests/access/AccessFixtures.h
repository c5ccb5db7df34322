/*
 * Test helpers that write user and rights rows straight into the database and count a user's rows,
 * each through one Query with named parameters.
 */
#pragma once

#include "dataset/Connection.h"
#include "dataset/Query.h"

#include <QVariant>

namespace torvel::test {

// The password is a QVariant, so a test can store a typed null as well as text.
inline void addUser(Connection& connection, const QString& userName, const QVariant& password)
{
    Query insert(connection);
    insert.setLines({QStringLiteral("INSERT INTO dbo.User (UserName, Password)"),
                     QStringLiteral("VALUES (:UserName, :Password)")});
    insert.bind(QStringLiteral(":UserName"), userName);
    insert.bind(QStringLiteral(":Password"), password);
    insert.exec();
}

// The area goes into ScreenName and the level into Authority, unchanged.
inline void addRight(Connection& connection, const QString& userName, const QString& area, const QString& level)
{
    Query insert(connection);
    insert.setLines({QStringLiteral("INSERT INTO dbo.ProductionAuthority (UserName, ScreenName, Authority)"),
                     QStringLiteral("VALUES (:UserName, :ScreenName, :Authority)")});
    insert.bind(QStringLiteral(":UserName"), userName);
    insert.bind(QStringLiteral(":ScreenName"), area);
    insert.bind(QStringLiteral(":Authority"), level);
    insert.exec();
}

inline int countRows(Connection& connection, const QString& table, const QString& userName)
{
    Query count(connection);
    // The table name is spliced into the text with arg and not bound, so only a table name may be
    // passed. COUNT(*) yields exactly one row, and next() moves onto it before value(0) is read.
    count.setLines({QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(table),
                    QStringLiteral("WHERE UserName = :UserName")});
    count.bind(QStringLiteral(":UserName"), userName);
    count.open();
    count.next();
    return count.value(0).toInt();
}

} // namespace torvel::test
