#pragma once

#include <QString>

namespace torvel {

class MessageTable;

// The three operations a level can allow.
enum class RecordOperation { Insert, Edit, Delete };

// Whether a stored level text allows an operation. Levels are compared,
// exactly, with the current texts of the level keys, so rights written under
// another language allow nothing. An empty level (no rights row) allows
// nothing, even where a translation has left a level text empty.
bool levelAllows(const QString& level, RecordOperation operation, const MessageTable& messages);

} // namespace torvel
