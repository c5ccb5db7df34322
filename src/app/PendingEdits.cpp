#include "PendingEdits.h"

#include "data/ProductionDataModule.h"

namespace torvel::PendingEdits {

QStringList datasetsBeingEdited(const ProductionDataModule& module)
{
    QStringList names;
    for (TableCursor* cursor : module.cursors()) {
        if (cursor->isEditing()) {
            names.append(cursor->objectName());
        }
    }
    names.sort();
    return names;
}

} // namespace torvel::PendingEdits
