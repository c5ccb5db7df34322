#pragma once

#include "DemoBuilderSupport.h"

#include <map>

namespace torvel {

class DemoBuilderTables;

// Positions and employees; remembers which operators work at which work center.
class DemoStaffBuilder {
public:
    explicit DemoStaffBuilder(DemoBuilderTables& tables);
    void write();
    std::map<QString, QStringList>& operatorsByWorkCenter() { return m_operatorsByWorkCenter; }

private:
    DemoBuilderTables& m_tables;
    std::map<QString, QStringList> m_operatorsByWorkCenter;
};

} // namespace torvel
