#pragma once

#include "support/TestDatabase.h"

#include <QObject>
#include <memory>

namespace torvel::test {

// A test case on the small test tables (CursorTestTables): one empty database
// with the tables for the whole case, dropped when the case ends. A case that
// needs more before its first test calls initTestCase() from its own.
class CursorTestCase : public QObject {
    Q_OBJECT

protected:
    Connection& connection() { return m_db->connection(); }

    std::unique_ptr<TestDatabase> m_db;

protected slots:
    void initTestCase();
    void cleanupTestCase();
};

} // namespace torvel::test
