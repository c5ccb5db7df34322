#pragma once

#include <QString>

namespace torvel {

// Where the workstation's files live. The program-files folder is
// $TORVEL_PROGRAM_FILES or /opt; the settings and aliases sit under Torvel/.
namespace ProgramPaths {
QString programFilesDir();
QString settingsFile();          // <program-files>/Torvel/LocalSettings.DB
QString workingFolderSettings(); // LocalSettings.DB in the current folder
QString wizardSettingsFile();    // <program-files>/Velmar/LocalSettings.DB
QString aliasesFile();           // $TORVEL_ALIASES or <program-files>/Torvel/aliases.ini
QString localTablePassword();    // $TORVEL_LOCAL_TABLE_PASSWORD or the installed default
} // namespace ProgramPaths

} // namespace torvel
