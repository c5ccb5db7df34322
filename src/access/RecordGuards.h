#pragma once

#include "GuardTable.h"

#include <QStringList>

namespace torvel {

class LoginSession;
class MessageTable;
class ProductionDataModule;
class TableCursor;

// Binds the rights checks to the before-insert, before-edit and before-delete
// events of every guarded dataset. They are put in front of the handlers
// already there, so a refused operation never reaches a subsystem's own
// before-steps (a cascading delete runs only after the check passed).
// The session and the message table must outlive the data module; the
// checks read the message texts when they run, so a language applied later
// is honoured.
class RecordGuards {
public:
    // Returns the names of the guarded datasets the module does not have
    // (yet); the caller decides whether that matters.
    static QStringList install(ProductionDataModule& module, const LoginSession& session,
                               const MessageTable& messages);
    static void installOn(TableCursor& cursor, const GuardedDataset& guard, const LoginSession& session,
                          const MessageTable& messages);
};

} // namespace torvel
