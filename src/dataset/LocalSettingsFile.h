#pragma once

#include <QString>

namespace torvel {

// The first row of a workstation's LocalSettings.DB (a Paradox table).
struct LocalSettings {
    QString sqlUser;            // SQLUser, string 30
    QString sqlPassword;        // SQLPassword, string 20
    QString language;           // Language, string 50
    int startupCategory = 0;    // StatupCategory, small integer (unused)
    QString defaultWebPage;     // DefaultWebPage, string 255 (unused)
    QString defaultFileFolder;  // DefaultFileFolder, string 255 (unused)
};

// Reads and writes the Paradox settings table with pxlib. The table is
// protected by the local-table password (ProgramPaths::localTablePassword()).
namespace LocalSettingsFile {
// Throws DatabaseError when the file is missing, unreadable, lacks one of the
// six columns or holds no row.
LocalSettings read(const QString& path, const QString& tablePassword);
// Creates the table with the six columns and one row; writes to a temporary
// file first and renames it, so a failure leaves nothing half-written.
void write(const QString& path, const LocalSettings& settings, const QString& tablePassword);
} // namespace LocalSettingsFile

} // namespace torvel
