#pragma once

#include "dataset/DatabaseError.h"
#include "widgets/Prompter.h"

#include <memory>

class QWidget;

namespace torvel {

class Connection;

// Creates a lookup dialog on the owner, lets `prepare` set it up, and runs it
// modally through the prompter. The caller reads the result slot and the
// dialog goes with the returned pointer. A dataset that cannot be opened is
// reported and nothing is shown: the pointer is then empty.
template <typename Dialog, typename Prepare>
std::unique_ptr<Dialog> runModalLookup(QWidget* owner, Connection& connection, Prepare prepare)
{
    std::unique_ptr<Dialog> dialog;
    try {
        dialog = std::make_unique<Dialog>(connection, owner);
        prepare(*dialog);
    } catch (const DatabaseError& error) {
        Prompter::current().error(error);
        return nullptr;
    }
    Prompter::current().exec(*dialog);
    return dialog;
}

template <typename Dialog>
std::unique_ptr<Dialog> runModalLookup(QWidget* owner, Connection& connection)
{
    return runModalLookup<Dialog>(owner, connection, [](Dialog&) {});
}

} // namespace torvel
