#pragma once

#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"

#include "dataset/TableCursor.h"

#include <QObject>
#include <memory>

namespace torvel::test {

// A widget test case over the grid tables (GridTestSupport). Its init()
// calls openGridTables() for a fresh database with the tables, a scripted
// prompter, the category cursor open and the item cursor made (not opened:
// some tests need it closed first); its cleanup() calls closeGridTables().
class GridTestCase : public QObject {
    Q_OBJECT

protected:
    void openGridTables();
    void closeGridTables();

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<TableCursor> m_categories;
    std::unique_ptr<TableCursor> m_items;
};

} // namespace torvel::test
