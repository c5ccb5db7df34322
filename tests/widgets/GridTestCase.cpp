/*
 * Builds the shared grid fixture: a fresh empty database with the grid tables, a scripted prompter
 * and both cursors.
 */
#include "GridTestCase.h"

#include "GridTestSupport.h"

#include <QTest>

namespace torvel::test {

void GridTestCase::openGridTables()
{
    m_db = std::make_unique<TestDatabase>(TestDatabase::Content::Empty);
    createGridTables(m_db->connection());
    m_prompter = std::make_unique<ScriptedPrompter>();
    m_categories = gridCategoryCursor(m_db->connection());
    m_items = gridItemCursor(m_db->connection(), *m_categories);
    TORVEL_VERIFY_SQL(m_categories->open());
}

void GridTestCase::closeGridTables()
{
    // Torn down in reverse order, items first, because each cursor was built over the ones before
    // it.
    m_items.reset();
    m_categories.reset();
    m_prompter.reset();
    m_db.reset();
}

} // namespace torvel::test
