#pragma once

#include "DemoBuilderSupport.h"

namespace torvel {

class DemoBuilderTables;

// Machines with their pictures, maintenance plans, calibrations and extra fields.
class DemoMachineBuilder {
public:
    explicit DemoMachineBuilder(DemoBuilderTables& tables);
    void write();

private:
    DemoBuilderTables& m_tables;
};

} // namespace torvel
