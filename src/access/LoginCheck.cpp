#include "LoginCheck.h"

#include "dataset/TableCursor.h"
#include "texts/MessageTable.h"

namespace torvel {

LoginCheck::LoginCheck(TableCursor& users, TableCursor& rights, const MessageTable& areaTexts)
    : m_users(users), m_rights(rights), m_areaTexts(areaTexts)
{
}

std::optional<LoginSession> LoginCheck::check(const QString& typedUserName, const QString& typedPassword) const
{
    if (!m_users.locate(typedUserName)) {
        return std::nullopt;
    }
    // Exact comparison: letter case counts and nothing is trimmed; a NULL
    // password reads as empty and so matches an empty box.
    const QString storedPassword = m_users.value(u"Password").toString();
    if (storedPassword != typedPassword) {
        return std::nullopt;
    }
    return LoginSession(typedUserName, typedPassword, readLevels());
}

LoginSession::Levels LoginCheck::readLevels() const
{
    LoginSession::Levels levels;
    // Rows are walked in table order, so a later row for the same area wins.
    for (int row = 0; row < m_rights.rowCount(); ++row) {
        const QString screenName = m_rights.valueAt(row, u"ScreenName").toString();
        const QString authority = m_rights.valueAt(row, u"Authority").toString();
        for (const AccessAreaText& area : accessAreaTexts) {
            if (screenName == m_areaTexts.text(area.key)) {
                levels[static_cast<int>(area.area)] = authority;
            }
        }
    }
    return levels;
}

} // namespace torvel
