#pragma once

#include "dataset/Connection.h"
#include "dataset/LocalSettingsFile.h"
#include "dataset/TableCursor.h"

#include <memory>

namespace torvel {

// The login window's own connection (MDatabase, role MDM) and its two
// tables: the users (AuthorityTable) and their rights rows
// (AuthorityDetailTable). The server login comes from LocalSettings.DB at
// the program-files path only: the login never looks anywhere else.
class LoginDatabase {
public:
    LoginDatabase();
    ~LoginDatabase();

    // Connects and opens both tables. Throws DatabaseError (settings file
    // missing or unreadable, server unreachable, login refused).
    void open();
    // The same on an explicit database (tests).
    void openWith(const AliasDefinition& definition, const Connection::Parameters& parameters);

    Connection& connection() { return m_connection; }
    TableCursor& authorityTable() { return *m_authorityTable; }
    TableCursor& authorityDetailTable() { return *m_authorityDetailTable; }
    // The settings row read before connecting (empty before open()).
    const LocalSettings& localSettings() const { return m_settings; }

private:
    void readSettings(Connection::Parameters& parameters);
    void openTables();

    Connection m_connection;
    LocalSettings m_settings;
    std::unique_ptr<TableCursor> m_authorityTable;
    std::unique_ptr<TableCursor> m_authorityDetailTable;
};

} // namespace torvel
