/*
 * Installs the rights checks on each dataset that guardedDatasets() lists and the module has. Each
 * check is put at the front of the cursor's before-insert, before-edit or before-delete handlers.
 * When it fires, it looks up the session's level for the dataset's area. If levelAllows refuses,
 * it shows the access-denied text and aborts quietly.
 */
#include "RecordGuards.h"

#include "AccessLevel.h"
#include "LoginSession.h"

#include "data/ProductionDataModule.h"
#include "dataset/QuietAbort.h"
#include "dataset/TableCursor.h"
#include "texts/MessageTable.h"
#include "texts/ProductionMessages.h"
#include "widgets/Prompter.h"

namespace torvel {

namespace {
void requireLevel(const QString& level, RecordOperation operation, const MessageTable& messages)
{
    if (!levelAllows(level, operation, messages)) {
        Prompter::current().message(messages.text(msg::StrAccessdenied));
        abortQuietly();
    }
}

void confirmDelete(const MessageTable& messages)
{
    if (!Prompter::current().confirm(messages.text(msg::StrThisrecordwillbedeleted))) {
        abortQuietly();
    }
}
} // namespace

QStringList RecordGuards::install(ProductionDataModule& module, const LoginSession& session,
                                  const MessageTable& messages)
{
    // A dataset the module lacks is only collected and returned, not treated as an error.
    QStringList missing;
    for (const GuardedDataset& guard : guardedDatasets()) {
        if (TableCursor* cursor = module.findCursor(guard.name)) {
            installOn(*cursor, guard, session, messages);
        } else {
            missing.append(guard.name.toString());
        }
    }
    return missing;
}

void RecordGuards::installOn(TableCursor& cursor, const GuardedDataset& guard, const LoginSession& session,
                             const MessageTable& messages)
{
    const AccessArea area = guard.area;
    // Pointers rather than copies, so each check reads the live session and the current message
    // texts when it runs.
    const LoginSession* user = &session;
    const MessageTable* texts = &messages;
    if (guard.insert == GuardCheck::Level) {
        cursor.beforeInsert.prepend(
            [user, texts, area] { requireLevel(user->level(area), RecordOperation::Insert, *texts); });
    }
    if (guard.edit == GuardCheck::Level) {
        cursor.beforeEdit.prepend(
            [user, texts, area] { requireLevel(user->level(area), RecordOperation::Edit, *texts); });
    }
    // With DeleteCheck::None the delete gets no check at all.
    if (guard.remove != DeleteCheck::None) {
        const bool ask = guard.remove == DeleteCheck::ConfirmThenLevel;
        cursor.beforeDelete.prepend([user, texts, area, ask] {
            // The confirmation comes first, so a user without the right is asked to confirm and is
            // refused only afterwards.
            if (ask) {
                confirmDelete(*texts);
            }
            requireLevel(user->level(area), RecordOperation::Delete, *texts);
        });
    }
}

} // namespace torvel
