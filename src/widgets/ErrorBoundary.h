#pragma once

#include "Prompter.h"

#include "dataset/DatabaseError.h"

namespace torvel {

// Runs a user-started step at the window boundary: a database error ends the
// step and is shown in the standard error dialog. Returns false on error.
template <typename Step>
bool runAtBoundary(Step&& step)
{
    try {
        step();
        return true;
    } catch (const DatabaseError& error) {
        Prompter::current().error(error);
        return false;
    }
}

} // namespace torvel
