#pragma once

#include "LoginSession.h"

#include <QString>
#include <optional>

namespace torvel {

class MessageTable;
class TableCursor;

// Checks a typed user name and password against the user table and reads the
// user's levels from the rights rows. Works on the login window's two
// cursors: the users (keyed on UserName) and their rights rows as a detail.
class LoginCheck {
public:
    // areaTexts: the message table whose area texts the rights rows are
    // compared with (the login window's own table).
    LoginCheck(TableCursor& users, TableCursor& rights, const MessageTable& areaTexts);

    // The session for a valid login, nothing for an unknown user or a wrong
    // password. Throws DatabaseError when the tables cannot be read.
    std::optional<LoginSession> check(const QString& typedUserName, const QString& typedPassword) const;

private:
    LoginSession::Levels readLevels() const;

    TableCursor& m_users;
    TableCursor& m_rights;
    const MessageTable& m_areaTexts;
};

} // namespace torvel
