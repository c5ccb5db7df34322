/*
 * Makes one empty test database with the small test tables before the case's first test and drops
 * it after the last.
 */
#include "CursorTestCase.h"

#include "CursorTestTables.h"

namespace torvel::test {

void CursorTestCase::initTestCase()
{
    m_db = std::make_unique<TestDatabase>(TestDatabase::Content::Empty);
    createTestTables(connection());
}

void CursorTestCase::cleanupTestCase() { m_db.reset(); }

} // namespace torvel::test
