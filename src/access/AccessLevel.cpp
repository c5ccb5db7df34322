/*
 * Decides whether a stored level text permits an insert, edit or delete. It finds the table entry
 * for the operation and compares the level with the current message text of each level key that
 * allows it.
 */
#include "AccessLevel.h"

#include "texts/MessageTable.h"
#include "texts/ProductionMessages.h"

#include <array>
#include <initializer_list>

namespace torvel {

namespace {
struct OperationLevels {
    RecordOperation operation;
    std::initializer_list<MessageKey> passingLevels;
};

// "Update" edits, "Insert" inserts and edits, only "Insert/Delete" deletes.
const std::array<OperationLevels, 3> passingLevelsByOperation{{
    {RecordOperation::Insert, {msg::StrAuthInsert, msg::StrAuthInsertDelete}},
    {RecordOperation::Edit, {msg::StrAuthUpdate, msg::StrAuthInsert, msg::StrAuthInsertDelete}},
    {RecordOperation::Delete, {msg::StrAuthInsertDelete}},
}};
} // namespace

bool levelAllows(const QString& level, RecordOperation operation, const MessageTable& messages)
{
    // If a translation has left a level text empty, an empty level would match that text.
    // Returning false first keeps an empty level from allowing anything.
    if (level.isEmpty()) {
        return false;
    }
    // For example, "Insert" passes for Edit through the Edit entry, while "Update" finds nothing
    // in the Delete entry and returns false.
    for (const OperationLevels& entry : passingLevelsByOperation) {
        if (entry.operation != operation) {
            continue;
        }
        for (const MessageKey key : entry.passingLevels) {
            if (level == messages.text(key)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace torvel
