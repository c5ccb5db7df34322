#pragma once

#include "LookupDialog.h"
#include "ModalLookup.h"

namespace torvel {

// A list of whole business records (work orders, feedback records, ...) in a
// maximisable window that stays on top; double-clicking a row returns its
// RecordID, closing returns 0.
class RecordListLookup : public LookupDialog {
    Q_OBJECT
public:
    RecordListLookup(LookupDefinition definition, Connection& connection, QWidget* owner);

protected:
    // The settings every record list shares: keyed and answered by RecordID,
    // column filters and grouping, a resizable window.
    static LookupDefinition recordListDefinition();

    // Shows a dialog of the given kind modally (through the Prompter) and
    // returns the chosen RecordID, 0 when nothing was chosen or the list
    // could not be read.
    template <typename Dialog>
    static int chooseRecord(QWidget* owner, Connection& connection)
    {
        const std::unique_ptr<Dialog> dialog = runModalLookup<Dialog>(owner, connection);
        return dialog ? dialog->idResult() : 0;
    }
};

} // namespace torvel
