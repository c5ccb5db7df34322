#pragma once

#include "SetupOptions.h"

#include "dataset/AliasFile.h"

#include <QString>
#include <functional>

namespace torvel {

class Connection;
class StagedFiles;

// "torvel-setup demo": the workstation files and the demo database, all or
// nothing. Files are staged under temporary names and put in place at the
// end; on PostgreSQL a failed load drops the schema it created.
class DemoInstaller {
public:
    using Report = std::function<void(const QString&)>;

    DemoInstaller(SetupOptions options, Report report);
    // Throws SetupError.
    void run();

private:
    QString torvelFolder() const;
    AliasDefinition aliasDefinition(const QString& sqliteFile) const;
    void stageWorkstationFiles(StagedFiles& files, const AliasDefinition& alias);
    void stageReportLayouts(StagedFiles& files);
    void loadSqlite(const QString& file);
    void loadPostgres();
    void fill(Connection& connection);

    SetupOptions m_options;
    Report m_report;
};

// "torvel-setup language": the interface language of a workstation, written
// into the Language of its LocalSettings.DB (read at the program's next
// start), and the list of languages shipped beside the programs.
class WorkstationLanguage {
public:
    // English (built in) and every language with both files in the folder.
    static QStringList shippedLanguages(const QString& folder);
    // Throws SetupError: Failed when the workstation has no settings table or
    // it cannot be written, BadArguments for a name not shipped (unless forced).
    static void write(const SetupOptions& options, const DemoInstaller::Report& report);
    static void list(const DemoInstaller::Report& report);
};

} // namespace torvel
