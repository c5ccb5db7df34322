/*
 * Wires the users cursor's rules. Before post, it refuses names wider than the rights rows'
 * UserName field. After scroll and after post, it adds the standard rights rows. Before delete, it
 * removes the user's rights rows with one statement on the module's delete query.
 */
#include "UserRightsHandlers.h"

#include "StandardRights.h"

#include "data/AccessData.h"
#include "data/ProductionDataModule.h"
#include "dataset/Query.h"
#include "texts/MessageTable.h"
#include "texts/ProductionMessages.h"
#include "dataset/QuietAbort.h"
#include "widgets/Prompter.h"

namespace torvel {

namespace {
void deleteRightsOf(ProductionDataModule& module, TableCursor& users)
{
    // The stored name, exactly: the built-in administrator stays.
    const QString userName = users.oldValue(u"UserName").toString();
    // Only the exact spelling "Admin" is kept; the comparison is case-sensitive.
    if (userName == QLatin1String("Admin")) {
        abortQuietly();
    }
    Query& statement = module.deleteQuery();
    statement.setLines({QStringLiteral("DELETE FROM dbo.ProductionAuthority "),
                        QStringLiteral("WHERE UserName = :UserName")});
    statement.bind(QStringLiteral(":UserName"), userName);
    // Runs in the before-delete step, so the rights rows are removed before the user row itself.
    statement.exec();
}

void refuseLongName(const TableCursor& users, int width, const MessageTable& messages)
{
    if (users.value(u"UserName").toString().size() > width) {
        Prompter::current().message(messages.text(msg::StrUserNameTooLong), Prompter::Icon::Warning);
        abortQuietly();
    }
}
} // namespace

void UserRightsHandlers::bind(ProductionDataModule& module, const MessageTable& messages)
{
    TableCursor& users = *module.access().AuthorityTable;
    TableCursor& rights = *module.access().PCAuthorityDetailTable;
    const MessageTable* texts = &messages;
    // The width is read once at bind time and captured by value.
    const int width = userNameWidth(module);
    // The cursors are captured by reference and the message table by pointer, so both must stay
    // alive as long as these handlers can fire.
    users.beforePost.add([&users, width, texts] { refuseLongName(users, width, *texts); });
    users.afterScroll.add([&users, &rights, texts] { StandardRights::addIfMissing(users, rights, *texts); });
    users.afterPost.add([&users, &rights, texts] { StandardRights::addIfMissing(users, rights, *texts); });
    users.beforeDelete.add([&module, &users] { deleteRightsOf(module, users); });
}

int UserRightsHandlers::userNameWidth(ProductionDataModule& module)
{
    return module.access().PCAuthorityDetailTable->field(u"UserName").size();
}

} // namespace torvel
