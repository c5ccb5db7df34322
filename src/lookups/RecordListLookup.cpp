/*
 * Sets up the record-list base: the window flags for every record list and the shared definition
 * its subclasses can build on.
 */
#include "RecordListLookup.h"

namespace torvel {

RecordListLookup::RecordListLookup(LookupDefinition definition, Connection& connection, QWidget* owner)
    : LookupDialog(std::move(definition), connection, owner)
{
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
}

LookupDefinition RecordListLookup::recordListDefinition()
{
    LookupDefinition d;
    d.keyField = QStringLiteral("RecordID");
    // Id makes idResult, not codeResult, the answer that chooseRecord reads.
    d.result = LookupDefinition::Result::Id;
    d.filterAndGroup = true;
    d.resizable = true;
    return d;
}

} // namespace torvel
