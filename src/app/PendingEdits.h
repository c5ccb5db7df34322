#pragma once

#include <QList>
#include <QStringList>

namespace torvel {

class MessageTable;
class ProductionDataModule;
class TableCursor;

// The datasets of the data module whose record is still being inserted or
// edited: closing the window now would drop what was typed.
namespace PendingEdits {
QStringList datasetsBeingEdited(const ProductionDataModule& module);

// The records being inserted or edited, masters before their details (a
// master's post also posts its details), each named for the user.
struct Record {
    TableCursor* cursor;
    QString description;   // "work order 1042"
};
QList<Record> recordsBeingEdited(const ProductionDataModule& module, const MessageTable& messages);

// Posts them all; false at the first one refused (which shows its reason).
bool saveAll(const QList<Record>& records);
// Cancels them all, details first.
void discardAll(const QList<Record>& records);
} // namespace PendingEdits

} // namespace torvel
