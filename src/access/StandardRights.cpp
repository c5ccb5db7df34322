/*
 * Adds the default rights rows for the user the users cursor stands on, but only when the rights
 * cursor holds no row. It adds one row for each entry of standardAreas, each with the read-only
 * level text. Area and level are stored as the message table's current texts, the same texts
 * LoginCheck compares ScreenName with.
 */
#include "StandardRights.h"

#include "dataset/DatabaseError.h"
#include "dataset/TableCursor.h"
#include "texts/MessageTable.h"
#include "texts/ProductionMessages.h"

#include <array>

namespace torvel {

namespace {
constexpr std::array standardAreas{msg::StrAuthOperationsPlan, msg::StrAuthWorkOrders, msg::StrAuthWorkshopControl,
                                   msg::StrAuthWorkCenters, msg::StrAuthMaterialPlanning};

bool storeRow(TableCursor& rights, const QString& userName, const QString& area, const QString& level)
{
    // A refused insert, a failed post or a DatabaseError gives false.
    try {
        if (!rights.insert()) {
            return false;
        }
        rights.setValue(u"UserName", userName);
        rights.setValue(u"ScreenName", area);
        rights.setValue(u"Authority", level);
        if (rights.post()) {
            return true;
        }
    } catch (const DatabaseError&) {
        // A refused standard row is skipped; the others are still worth having.
    }
    // An open edit is cancelled so that the next row can start its own insert.
    if (rights.isEditing()) {
        rights.cancel();
    }
    return false;
}
} // namespace

int StandardRights::addIfMissing(TableCursor& users, TableCursor& rights, const MessageTable& messages)
{
    // A user still being inserted is skipped; UserRightsHandlers calls this again after the post.
    if (!rights.isActive() || !users.isActive() || users.state() == TableCursor::State::Insert) {
        return 0;
    }
    const QString userName = users.value(u"UserName").toString();
    // Any existing row, even for a single area, stops the whole addition.
    if (userName.isEmpty() || !rights.isEmpty()) {
        return 0;
    }
    // A name the rights rows cannot hold would be cut to another user's name.
    if (userName.size() > rights.field(u"UserName").size()) {
        return 0;
    }
    const QString level = messages.text(msg::StrAuthReadonly);
    // Counts only the rows that were posted, so with five areas the result ranges from 0 to 5.
    int stored = 0;
    for (const MessageKey area : standardAreas) {
        if (storeRow(rights, userName, messages.text(area), level)) {
            ++stored;
        }
    }
    return stored;
}

} // namespace torvel
