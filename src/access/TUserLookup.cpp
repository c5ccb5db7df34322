/*
 * Describes the "Select a user" lookup over users and their roles, and runs it modally to return
 * one picked name.
 */
#include "TUserLookup.h"

#include "lookups/ModalLookup.h"

namespace torvel {

TUserLookup::TUserLookup(Connection& connection, QWidget* owner) : LookupDialog(definition(), connection, owner)
{
    setWindowFlag(Qt::Tool);
}

LookupDefinition TUserLookup::definition()
{
    LookupDefinition d;
    d.formName = QStringLiteral("UserLookup");
    d.caption = QStringLiteral("Select a user");
    d.statement = {QStringLiteral("SELECT U.UserName, R.RoleDescription"), QStringLiteral("FROM dbo.User U"),
                   QStringLiteral("LEFT OUTER JOIN dbo.Role R ON R.RoleID = U.RoleID")};
    d.columns = {{QStringLiteral("UserName"), QStringLiteral("User Name")},
                 {QStringLiteral("RoleDescription"), QStringLiteral("Role Description")}};
    d.keyField = QStringLiteral("UserName");
    d.selectButton = true;
    d.pickByDoubleClick = true;
    d.sortField = QStringLiteral("UserName");
    d.filterAndGroup = false;
    d.size = QSize(360, 300);
    return d;
}

QString TUserLookup::pick(QWidget* owner, Connection& connection)
{
    const std::unique_ptr<TUserLookup> dialog = runModalLookup<TUserLookup>(owner, connection);
    // A null dialog gives the empty name, which chooseFromList treats as no choice.
    return dialog ? dialog->codeResult() : QString();
}

} // namespace torvel
