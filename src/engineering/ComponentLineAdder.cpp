#include "ComponentLineAdder.h"

#include "dataset/TableCursor.h"

namespace torvel {

bool ComponentLineAdder::add(const ChooseComponent& chooseComponent)
{
    if (!m_lines.insert()) {
        return false;
    }
    const std::optional<QString> component = chooseComponent();
    if (!component) {
        m_lines.cancel();
        return false;
    }
    // The master link has filled StockCode with the current part.
    m_lines.setValue(u"ComponentStockCode", *component);
    m_lines.setValue(u"UnitCode", m_lines.value(u"MainUnitCodeLookup"));
    return m_lines.post();
}

} // namespace torvel
