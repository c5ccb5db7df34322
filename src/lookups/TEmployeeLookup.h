#pragma once

#include "LookupDialog.h"

namespace torvel {

// Every employee, whatever the hire dates, with position and department names.
class TEmployeeLookup : public LookupDialog {
    Q_OBJECT
public:
    explicit TEmployeeLookup(Connection& connection, QWidget* owner = nullptr);
    static LookupDefinition describe();
};

} // namespace torvel
