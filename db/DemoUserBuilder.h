#pragma once

#include "DemoBuilderSupport.h"

namespace torvel {

class DemoBuilderTables;

// Roles, one user per access level, and their rights.
class DemoUserBuilder {
public:
    explicit DemoUserBuilder(DemoBuilderTables& tables);
    void write();

private:
    DemoBuilderTables& m_tables;
};

} // namespace torvel
