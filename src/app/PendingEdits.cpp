/*
 * Finds the module's cursors that are still inserting or editing, orders them by how many masters
 * stand above each, and names each record for the close question. saveAll walks that order, so
 * masters post before their details; discardAll walks it backwards, so details are cancelled
 * before their masters. Both skip any cursor that has left edit mode in the meantime, and a
 * database error is shown through the prompter.
 */
#include "PendingEdits.h"

#include "data/ProductionDataModule.h"
#include "dataset/DatabaseError.h"
#include "dataset/TableCursor.h"
#include "texts/MessageTable.h"
#include "texts/ProductionMessages.h"
#include "widgets/Prompter.h"

#include <algorithm>

namespace torvel::PendingEdits {

namespace {
// How the question names a record of each master cursor: the message and the
// field that identifies the record to a person.
struct RecordName {
    QStringView cursor;
    MessageKey message;
    QStringView field;
};

// Matched by the cursor's object name; a cursor not in this table gets the generic being-edited
// text.
constexpr RecordName recordNames[] = {
    {u"WOTable", msg::StrRecordWorkOrder, u"WorkOrderNo"},
    {u"FeedbackTable", msg::StrRecordLaborFeedback, u"RecordID"},
    {u"PartTable", msg::StrRecordPart, u"StockCode"},
    {u"StdOperationTable", msg::StrRecordStandardOperation, u"StandardOperationCode"},
    {u"RoutingTable", msg::StrRecordRoutingPlan, u"RoutingCode"},
    {u"BOMTable", msg::StrRecordCustomBOM, u"BOMCode"},
    {u"EquipmentTable", msg::StrRecordMachine, u"EquipmentCode"},
    {u"CapacityResourceGroupsTable", msg::StrRecordResourceGroup, u"ResourceGroupCode"},
    {u"WorkCenterTable", msg::StrRecordWorkCenter, u"WorkCenterCode"},
    {u"AuthorityTable", msg::StrRecordUser, u"UserName"},
};

QString describe(const TableCursor& cursor, const MessageTable& messages)
{
    const QString name = cursor.objectName();
    const auto* entry = std::find_if(std::begin(recordNames), std::end(recordNames),
                                     [&](const RecordName& record) { return record.cursor == name; });
    if (entry == std::end(recordNames)) {
        return messages.text(msg::StrRecordBeingEdited);
    }
    // When the field is missing, the identity is empty, and trimmed() drops the space it leaves,
    // e.g. "work order %s" becomes "work order".
    const QString identity = cursor.findField(entry->field) ? cursor.value(entry->field).toString() : QString();
    return messages.text(entry->message).replace(QStringLiteral("%s"), identity).trimmed();
}

int depth(const TableCursor* cursor)
{
    // Counts the masters up the chain: WOTable's detail's detail has depth 2, a cursor with no
    // master has 0.
    int levels = 0;
    for (const TableCursor* master = cursor->master(); master; master = master->master()) {
        ++levels;
    }
    return levels;
}
} // namespace

QStringList datasetsBeingEdited(const ProductionDataModule& module)
{
    QStringList names;
    for (TableCursor* cursor : module.cursors()) {
        if (cursor->isEditing()) {
            names.append(cursor->objectName());
        }
    }
    // Sorted by name, so the list does not depend on the module's cursor order.
    names.sort();
    return names;
}

QList<Record> recordsBeingEdited(const ProductionDataModule& module, const MessageTable& messages)
{
    QList<TableCursor*> editing;
    for (TableCursor* cursor : module.cursors()) {
        if (cursor->isEditing()) {
            editing.append(cursor);
        }
    }
    // Depth decides first, then object name; depth is recounted on every comparison.
    std::sort(editing.begin(), editing.end(), [](const TableCursor* a, const TableCursor* b) {
        return depth(a) != depth(b) ? depth(a) < depth(b) : a->objectName() < b->objectName();
    });
    QList<Record> records;
    for (TableCursor* cursor : editing) {
        records.append({cursor, describe(*cursor, messages)});
    }
    return records;
}

bool saveAll(const QList<Record>& records)
{
    for (const Record& record : records) {
        if (!record.cursor->isEditing()) {
            continue;   // posted with its master
        }
        try {
            // A post that returns false was refused without an exception; the loop stops at once.
            if (!record.cursor->post()) {
                return false;
            }
        } catch (const DatabaseError& error) {
            // The error is shown and the run stops, just as with a refused post.
            Prompter::current().error(error);
            return false;
        }
    }
    return true;
}

void discardAll(const QList<Record>& records)
{
    // Walks backwards, so the deepest details are cancelled first.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (it->cursor->isEditing()) {
            try {
                it->cursor->cancel();
            } catch (const DatabaseError& error) {
                Prompter::current().error(error);
            }
        }
    }
}

} // namespace torvel::PendingEdits
