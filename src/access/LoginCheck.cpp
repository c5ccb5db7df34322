#include "LoginCheck.h"

#include "dataset/Query.h"
#include "texts/MessageTable.h"

namespace torvel {

namespace {
// The server compares the name, so its collation decides about letter case.
const QStringList FindUserStatement = {
    QStringLiteral("SELECT UserName, Password"),
    QStringLiteral("FROM dbo.User"),
    QStringLiteral("WHERE UserName = :UserName"),
};

// In table order: a later row for the same area wins.
const QStringList RightsOfUserStatement = {
    QStringLiteral("SELECT ScreenName, Authority"),
    QStringLiteral("FROM dbo.ProductionAuthority"),
    QStringLiteral("WHERE UserName = :UserName"),
};
} // namespace

LoginCheck::LoginCheck(Connection& connection, const MessageTable& areaTexts)
    : m_connection(connection), m_areaTexts(areaTexts)
{
}

std::optional<LoginSession> LoginCheck::check(const QString& typedUserName, const QString& typedPassword) const
{
    Query user(m_connection);
    user.setLines(FindUserStatement);
    user.bind(QStringLiteral(":UserName"), typedUserName);
    user.open();
    if (!user.next()) {
        return std::nullopt;
    }
    // Exact comparison: letter case counts and nothing is trimmed; a NULL
    // password reads as empty and so matches an empty box.
    const QString storedPassword = user.value(u"Password").toString();
    if (storedPassword != typedPassword) {
        return std::nullopt;
    }
    return LoginSession(typedUserName, typedPassword, readLevels(user.value(u"UserName").toString()));
}

LoginSession::Levels LoginCheck::readLevels(const QString& storedUserName) const
{
    Query rights(m_connection);
    rights.setLines(RightsOfUserStatement);
    rights.bind(QStringLiteral(":UserName"), storedUserName);
    rights.open();
    LoginSession::Levels levels;
    while (rights.next()) {
        const QString screenName = rights.value(u"ScreenName").toString();
        const QString authority = rights.value(u"Authority").toString();
        for (const AccessAreaText& area : accessAreaTexts) {
            if (screenName == m_areaTexts.text(area.key)) {
                levels[static_cast<int>(area.area)] = authority;
            }
        }
    }
    return levels;
}

} // namespace torvel
