#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace torvel {

class TableCursor;

// Adds a line to a part's standard component list: a new line of the current
// part, its component chosen by the user, its unit taken from the component
// part's own unit, stored at once. The quantity is typed in the grid later.
class ComponentLineAdder {
public:
    // The part dialog: a stock code, empty when nothing was chosen, nothing
    // when the dialog could not open its data.
    using ChooseComponent = std::function<std::optional<QString>()>;

    explicit ComponentLineAdder(TableCursor& componentLines) : m_lines(componentLines) {}

    // False when the insert was refused (no dialog is opened then), the
    // dialog could not open its data (the new line is dropped unstored) or the
    // line could not be stored quietly. A line without a component stays
    // unsaved in the list: storing it throws the required-field DatabaseError.
    bool add(const ChooseComponent& chooseComponent);

private:
    TableCursor& m_lines;
};

} // namespace torvel
