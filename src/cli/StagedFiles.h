#pragma once

#include <QString>
#include <vector>

namespace torvel {

// Files written under temporary names in their final folder and renamed into
// place together at the end, so a failure on the way leaves nothing
// half-written: whatever was not committed is removed when this goes.
class StagedFiles {
public:
    StagedFiles() = default;
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // Reserves a temporary name beside finalPath (an empty file). When
    // copyExisting is set and finalPath exists, the temporary starts as its copy.
    // Throws SetupError when the folder cannot be written.
    QString stage(const QString& finalPath, bool copyExisting = false);
    // Renames every staged file onto its final name. Throws SetupError.
    void commit();
    // Removes every staged file not yet committed.
    void discard();

private:
    struct Entry {
        QString temporary;
        QString final;
        bool committed = false;
    };
    std::vector<Entry> m_entries;
};

} // namespace torvel
