#pragma once

#include "LoginSession.h"

#include <QString>
#include <optional>

namespace torvel {

class Connection;
class MessageTable;

// Checks a typed user name and password against the user table and reads the
// user's levels from the rights rows. Both are searched in the database when
// the check runs, so a user added since the login window opened can log in.
class LoginCheck {
public:
    // areaTexts: the message table whose area texts the rights rows are
    // compared with (the login window's own table).
    LoginCheck(Connection& connection, const MessageTable& areaTexts);

    // The session for a valid login, nothing for an unknown user or a wrong
    // password. Throws DatabaseError when the tables cannot be read.
    std::optional<LoginSession> check(const QString& typedUserName, const QString& typedPassword) const;

private:
    LoginSession::Levels readLevels(const QString& storedUserName) const;

    Connection& m_connection;
    const MessageTable& m_areaTexts;
};

} // namespace torvel
