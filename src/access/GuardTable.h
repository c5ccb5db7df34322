#pragma once

#include "AccessArea.h"

#include <QStringView>
#include <span>

namespace torvel {

// What a dataset's before-insert and before-edit run.
enum class GuardCheck {
    None,   // no rights check
    Level,  // the area's level must allow the operation
};

// What a dataset's before-delete runs.
enum class DeleteCheck {
    None,
    Level,             // the level must allow deleting; no question asked
    ConfirmThenLevel,  // "are you sure?" first, then the level
};

struct GuardedDataset {
    QStringView name;   // the data module's name of the cursor
    AccessArea area;
    GuardCheck insert;
    GuardCheck edit;
    DeleteCheck remove;
};

// Every guarded dataset of the data module, in one place. Datasets that are
// not listed (users and rights, departments, the counter, lookups and
// queries, the capacity resource groups) have no rights check.
std::span<const GuardedDataset> guardedDatasets();

} // namespace torvel
