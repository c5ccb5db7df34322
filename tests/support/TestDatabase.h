#pragma once

#include "dataset/Connection.h"
#include "dataset/DatabaseError.h"

#include <QTemporaryDir>
#include <memory>

namespace torvel::test {

// A fresh database for one test: a SQLite file in a temporary folder, or a
// new PostgreSQL database on the cluster scripts/test.sh started, chosen by
// TORVEL_TEST_BACKEND (sqlite | postgres). The schema is created; demo data
// only when asked. Dropped again when the object goes.
class TestDatabase {
public:
    enum class Content { Empty, Schema, Demo };
    explicit TestDatabase(Content content = Content::Schema);
    ~TestDatabase();

    static QString backend();          // "sqlite" or "postgres"
    bool isPostgres() const;
    const AliasDefinition& definition() const { return m_definition; }
    Connection::Parameters parameters() const;

    // The first connection, opened on the test database.
    Connection& connection() { return *m_connection; }
    // Another, independent connection (a second workstation).
    std::unique_ptr<Connection> openConnection(const QString& role = QStringLiteral("Second")) const;

    // Writes an aliases file (DocumentSQL) and a LocalSettings.DB under
    // dir/Torvel so code that reads the workstation's files finds this database.
    void writeWorkstationFiles(const QString& programFilesDir) const;

private:
    QTemporaryDir m_dir;
    AliasDefinition m_definition;
    QString m_pgDatabase;
    std::unique_ptr<Connection> m_connection;
};

} // namespace torvel::test

// QVERIFY for a step that may throw DatabaseError: prints the server's message.
#define TORVEL_VERIFY_SQL(step)                                                            \
    do {                                                                                   \
        try {                                                                              \
            step;                                                                          \
        } catch (const torvel::DatabaseError& torvelError) {                               \
            QFAIL(qPrintable(QStringLiteral("SQL step failed: ") + torvelError.userText() \
                             + QStringLiteral("\n") + torvelError.statement()));           \
        }                                                                                  \
    } while (false)
