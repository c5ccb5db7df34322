#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace torvel::fuzz {

// The fuzzer's bytes as Qt sees outside input: raw bytes, or text read as
// UTF-8 the way the readers' callers decode files and fields.
inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QString text(const uint8_t* data, size_t size) { return QString::fromUtf8(bytes(data, size)); }

// Readers that take a path get the input as a file in a folder kept for the
// whole run (making one folder per input would dominate the run time).
inline QString writeInputFile(const QString& fileName, const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qFatal("cannot write the fuzz input to %s", qPrintable(path));
    }
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

} // namespace torvel::fuzz
