#pragma once

class QWidget;

namespace torvel {

class ProductionDataModule;

// Starts a new detail row of the current feedback record as its add button
// asks: fills what the program knows, opens the lookup dialogs in their order
// and leaves the row in insert state for the user to complete in the grid.
// A dialog closed without a choice writes its empty code all the same; the
// row then cannot be stored until the code is filled in. A dialog that cannot
// open its data ends the step: the new row is dropped and nothing is written.
class FeedbackDetailRows {
public:
    FeedbackDetailRows(ProductionDataModule& module, QWidget* owner) : m_module(module), m_owner(owner) {}

    // False when the insert was refused or a dialog could not open its data.
    bool addMove();
    bool addDefect();
    bool addDowntime();

private:
    ProductionDataModule& m_module;
    QWidget* m_owner;
};

} // namespace torvel
