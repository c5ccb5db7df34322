/*
 * Writes the demo roles, five users with one access level each, and one rights row per user and
 * area. The roles are flushed before any user is added because the users refer to them by role ID
 * 1 to 5, which assumes the IDs follow the order the roles were added. Each of the five users gets
 * four rights rows with the same level text, twenty rows in all.
 */
#include "DemoUserBuilder.h"

#include "BatchInserter.h"
#include "DemoBuilderTables.h"

namespace torvel {

using namespace demo;

DemoUserBuilder::DemoUserBuilder(DemoBuilderTables& tables) : m_tables(tables) {}

void DemoUserBuilder::write()
{
    auto& roles = m_tables.inserter(QStringLiteral("Role"), {QStringLiteral("RoleDescription")});
    for (const char* role : {"Administrator", "Production Planner", "Shop Floor", "Quality", "Guest"}) {
        roles.add({QString::fromLatin1(role)});
    }
    // The role rows go out before the users, so the users' RoleID values refer to rows that
    // already exist.
    roles.flush();
    struct DemoUser {
        const char* name;
        const char* password;
        int roleId;
        const char* level;
    };
    // One user per access level; Admin may do everything.
    static const DemoUser users[] = {
        {"Admin", "", 1, "Insert/Delete"}, {"Engineer", "engineer", 2, "Update"}, {"Foreman", "foreman", 3, "Insert"},
        {"Auditor", "audit", 4, "Read only"}, {"Visitor", "visit", 5, "None"},
    };
    // The area texts in the rights rows are what the login compares with the message table's area
    // texts, so a rights row only counts where these texts match.
    static const char* areas[] = {"Operations Plan", "Work Orders", "Workshop Control", "Work Centers"};
    auto& userRows = m_tables.inserter(QStringLiteral("User"), {QStringLiteral("UserName"), QStringLiteral("Password"), QStringLiteral("RoleID")});
    auto& rights = m_tables.inserter(QStringLiteral("ProductionAuthority"),
                                     {QStringLiteral("UserName"), QStringLiteral("ScreenName"), QStringLiteral("Authority"),
                                      QStringLiteral("Visible")});
    for (const DemoUser& user : users) {
        userRows.add({QString::fromLatin1(user.name), QString::fromLatin1(user.password), user.roleId});
        for (const char* area : areas) {
            // Every area gets the user's single level text. Because levelAllows compares level
            // texts exactly, these English texts allow operations only where the message table's
            // level texts are the same.
            rights.add({QString::fromLatin1(user.name), QString::fromLatin1(area), QString::fromLatin1(user.level),
                        QByteArray(1, '\x01')});
        }
    }
}

} // namespace torvel
