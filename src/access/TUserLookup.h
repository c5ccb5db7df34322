#pragma once

#include "lookups/LookupDialog.h"

namespace torvel {

// "Select a user": every user with the description of the user's role,
// picked by "Select" or a double-click. A small tool window on its owner.
class TUserLookup : public LookupDialog {
    Q_OBJECT
public:
    explicit TUserLookup(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition definition();

    // Creates the dialog, shows it modally through the Prompter and returns
    // the chosen user name (empty when none was chosen). A list that cannot
    // be read is reported and gives the empty name.
    static QString pick(QWidget* owner, Connection& connection);
};

} // namespace torvel
