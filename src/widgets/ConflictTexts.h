#pragma once

#include <QString>
#include <QStringList>

namespace torvel {

// Keys of the texts shown when another workstation got in the way of a
// write. The program's message table holds an entry under each key; the
// texts follow the language the data-entry controls speak (EntryTexts), with
// the built-in English where the table has none.
namespace ConflictTextKey {
inline constexpr auto Changed = "StrConflictChanged";
inline constexpr auto Deleted = "StrConflictDeleted";
inline constexpr auto Locked = "StrConflictLocked";
inline constexpr auto ChangedByOther = "StrConflictChangedByOther";     // after a field's old and new value
inline constexpr auto YoursAlso = "StrConflictYoursAlso";               // %1 what this user typed
inline constexpr auto EmptyValue = "StrConflictEmptyValue";
inline constexpr auto ReloadKeep = "StrConflictReloadKeep";
inline constexpr auto Discard = "StrConflictDiscard";
inline constexpr auto KeepAsNew = "StrConflictKeepAsNew";
inline constexpr auto Cancel = "StrConflictCancel";
inline constexpr auto Close = "StrConflictClose";
inline constexpr auto ShowDetails = "StrConflictShowDetails";
inline constexpr auto HideDetails = "StrConflictHideDetails";
inline constexpr auto SaveBeforeRefresh = "StrConflictSaveBeforeRefresh";
} // namespace ConflictTextKey

class ConflictTexts {
public:
    static QString text(const char* key);
    static QString builtIn(const QString& key);
    static QStringList keys();
};

} // namespace torvel
