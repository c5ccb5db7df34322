/*
 * Creates the cursor over dbo.User and a detail cursor over dbo.ProductionAuthority on the
 * module's production connection. Each cursor is published under a name together with its data
 * source. The detail cursor is tied to the user cursor through UserName, and open opens the user
 * cursor before its detail.
 */
#include "AccessData.h"

#include "CursorSetup.h"
#include "ProductionDataModule.h"
#include "TableColumns.h"

namespace torvel {

AccessData::AccessData(ProductionDataModule& module) : QObject(&module), m_module(module)
{
    Connection& connection = module.productionDatabase();

    // Both cursors and both data sources take this object as their parent.
    AuthorityTable = makeTableCursor(connection, QStringLiteral("dbo.User"), this);
    AuthorityDS = CursorSetup::publish(module, QStringLiteral("AuthorityTable"), AuthorityTable,
                                       QStringLiteral("AuthorityDS"), this);

    // The same one-column list, UserName, is passed for all three column arguments of the detail
    // cursor.
    const QStringList userName{QStringLiteral("UserName")};
    PCAuthorityDetailTable = CursorSetup::makeDetailCursor(connection, QStringLiteral("dbo.ProductionAuthority"),
                                                           *AuthorityTable, userName, userName, userName, this);
    PCAuthorityDetailDS = CursorSetup::publish(module, QStringLiteral("PCAuthorityDetailTable"),
                                               PCAuthorityDetailTable, QStringLiteral("PCAuthorityDetailDS"), this);
}

void AccessData::open()
{
    // The master cursor is opened before the detail cursor that is tied to it.
    AuthorityTable->open();
    PCAuthorityDetailTable->open();
}

} // namespace torvel
