/*
 * Declares the work centre lookup dialog, whose table, columns and key come from describe().
 */
#pragma once

#include "LookupDialog.h"

namespace torvel {

// The work centres.
class TWorkCenterLookup : public LookupDialog {
    Q_OBJECT
public:
    explicit TWorkCenterLookup(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition describe();
};

} // namespace torvel
