#pragma once

#include "DatasetActions.h"

#include <QIcon>

namespace torvel {

// The pictures of the dataset actions, drawn once at run time.
class DatasetIcons {
public:
    static QIcon icon(DatasetActions::Kind kind);
};

} // namespace torvel
