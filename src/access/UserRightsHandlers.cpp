#include "UserRightsHandlers.h"

#include "StandardRights.h"

#include "data/AccessData.h"
#include "data/ProductionDataModule.h"
#include "dataset/Query.h"
#include "dataset/QuietAbort.h"

namespace torvel {

namespace {
void deleteRightsOf(ProductionDataModule& module, TableCursor& users)
{
    // The stored name, exactly: the built-in administrator stays.
    const QString userName = users.oldValue(u"UserName").toString();
    if (userName == QLatin1String("Admin")) {
        abortQuietly();
    }
    Query& statement = module.deleteQuery();
    statement.setLines({QStringLiteral("DELETE FROM dbo.ProductionAuthority "),
                        QStringLiteral("WHERE UserName = :UserName")});
    statement.bind(QStringLiteral(":UserName"), userName);
    statement.exec();
}
} // namespace

void UserRightsHandlers::bind(ProductionDataModule& module, const MessageTable& messages)
{
    TableCursor& users = *module.access().AuthorityTable;
    TableCursor& rights = *module.access().PCAuthorityDetailTable;
    const MessageTable* texts = &messages;
    users.afterScroll.add([&users, &rights, texts] { StandardRights::addIfMissing(users, rights, *texts); });
    users.afterPost.add([&users, &rights, texts] { StandardRights::addIfMissing(users, rights, *texts); });
    users.beforeDelete.add([&module, &users] { deleteRightsOf(module, users); });
}

} // namespace torvel
