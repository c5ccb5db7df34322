#pragma once

#include "DemoBuilderSupport.h"

namespace torvel {

class DemoBuilderTables;

// Reference tables: units, types, resource groups, work centers, standard
// operations, routing plans, defect and breakdown codes, field labels, departments.
class DemoReferenceBuilder {
public:
    explicit DemoReferenceBuilder(DemoBuilderTables& tables);
    void write();

private:
    DemoBuilderTables& m_tables;
};

} // namespace torvel
