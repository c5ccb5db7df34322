#pragma once

#include "lookups/RecordListLookup.h"

namespace torvel {

// "Work Order Lookup": every work order, with or without a plan or a known
// product; double-clicking a row returns its RecordID, closing returns 0.
class TWorkOrderLookup : public RecordListLookup {
    Q_OBJECT
public:
    explicit TWorkOrderLookup(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition definition();

    // Creates the dialog, shows it modally (through the Prompter) and returns
    // the chosen RecordID, 0 when nothing was chosen or the list could not be read.
    static int choose(QWidget* owner, Connection& connection);
};

} // namespace torvel
