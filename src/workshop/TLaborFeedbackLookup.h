#pragma once

#include "lookups/RecordListLookup.h"

namespace torvel {

// "Labor Feedback Lookup": every feedback record, whether or not its product,
// operation, employee, machine or work center is known; double-clicking a row
// returns its RecordID, closing returns 0.
class TLaborFeedbackLookup : public RecordListLookup {
    Q_OBJECT
public:
    explicit TLaborFeedbackLookup(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition definition();

    // Creates the dialog, shows it modally (through the Prompter) and returns
    // the chosen RecordID, 0 when nothing was chosen or the list could not be read.
    static int choose(QWidget* owner, Connection& connection);
};

} // namespace torvel
