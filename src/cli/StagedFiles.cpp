/*
 * Implements StagedFiles. stage reserves a hidden temporary file beside each target and records
 * the pair. commit then renames the temporaries onto their final names in staging order. discard,
 * which the destructor also runs, deletes every temporary not yet renamed. If commit throws
 * part-way, the files already renamed stay in place, and the remaining temporaries are removed
 * once the object goes.
 */
#include "StagedFiles.h"

#include "SetupError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace torvel {

StagedFiles::~StagedFiles() { discard(); }

QString StagedFiles::stage(const QString& finalPath, bool copyExisting)
{
    const QFileInfo target(finalPath);
    // The temporary lives in the target's own folder, so the later rename stays within one file
    // system. Its name is a leading dot, the target's file name and six generated characters, for
    // example '.Document.db.' plus six characters.
    QTemporaryFile reserve(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    // The file is kept after QTemporaryFile goes out of scope; removing it is left to discard.
    reserve.setAutoRemove(false);
    if (!reserve.open()) {
        throw SetupError(SetupError::Failed, QStringLiteral("Cannot write in the folder '%1': %2")
                                                 .arg(target.absolutePath(), reserve.errorString()));
    }
    const QString temporary = reserve.fileName();
    // The pair is recorded before the copy, so a failed copy still leaves a temporary that discard
    // removes.
    m_entries.push_back({temporary, target.absoluteFilePath()});
    if (copyExisting && target.exists()) {
        QFile source(finalPath);
        if (!source.open(QIODevice::ReadOnly) || reserve.write(source.readAll()) < 0 || !reserve.flush()) {
            throw SetupError(SetupError::Failed, QStringLiteral("Cannot copy '%1': %2").arg(finalPath, source.errorString()));
        }
    }
    // The file is closed before its name is returned, so the caller can open it afresh by that
    // name.
    reserve.close();
    return temporary;
}

void StagedFiles::commit()
{
    for (Entry& entry : m_entries) {
        // Installed files are read by every user of the workstation.
        QFile::setPermissions(entry.temporary, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // std::rename is used because QFile::rename refuses to replace an existing file.
        if (std::rename(QFile::encodeName(entry.temporary).constData(), QFile::encodeName(entry.final).constData()) != 0) {
            throw SetupError(SetupError::Failed, QStringLiteral("Cannot put '%1' in place: %2")
                                                     .arg(entry.final, QString::fromLocal8Bit(std::strerror(errno))));
        }
        // A file marked as committed is left alone by discard and by the destructor.
        entry.committed = true;
    }
}

void StagedFiles::discard()
{
    for (Entry& entry : m_entries) {
        if (!entry.committed) {
            // SQLite may leave its journal files beside a database it was building.
            for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
                QFile::remove(entry.temporary + QLatin1String(suffix));
            }
        }
    }
    // Clearing the list makes a second discard, such as the one the destructor runs after commit,
    // do nothing.
    m_entries.clear();
}

} // namespace torvel
