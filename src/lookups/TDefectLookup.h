/*
 * Declares the defect lookup dialog, whose settings come from its static describe().
 */
#pragma once

#include "LookupDialog.h"

namespace torvel {

// The inspection defects.
class TDefectLookup : public LookupDialog {
    Q_OBJECT
public:
    explicit TDefectLookup(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition describe();
};

} // namespace torvel
