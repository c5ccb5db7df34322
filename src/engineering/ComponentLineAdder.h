#pragma once

#include <QString>
#include <functional>

namespace torvel {

class TableCursor;

// Adds a line to a part's standard component list: a new line of the current
// part, its component chosen by the user, its unit taken from the component
// part's own unit, stored at once. The quantity is typed in the grid later.
class ComponentLineAdder {
public:
    using ChooseComponent = std::function<QString()>;   // the part dialog: a stock code or empty

    explicit ComponentLineAdder(TableCursor& componentLines) : m_lines(componentLines) {}

    // False when the insert was refused (no dialog is opened then) or the
    // line could not be stored quietly. A line without a component stays
    // unsaved in the list: storing it throws the required-field DatabaseError.
    bool add(const ChooseComponent& chooseComponent);

private:
    TableCursor& m_lines;
};

} // namespace torvel
