#include "LocalSettingsFile.h"

#include "DatabaseError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

extern "C" {
#include <paradox.h>
}

namespace torvel {

namespace {

// The six columns, in table order. Paradox field names are plain ASCII.
struct Column {
    const char* name;
    char type;
    int length;
};
constexpr Column Columns[] = {
    {"SQLUser", pxfAlpha, 30},         {"SQLPassword", pxfAlpha, 20},    {"Language", pxfAlpha, 50},
    {"StatupCategory", pxfShort, 2},   {"DefaultWebPage", pxfAlpha, 255}, {"DefaultFileFolder", pxfAlpha, 255},
};
constexpr int ColumnCount = int(std::size(Columns));

// Collects pxlib's messages so the error we throw can say what went wrong.
void collectError(pxdoc_t*, int level, const char* message, void* data)
{
    if (level == PX_Warning || data == nullptr || message == nullptr) {
        return;
    }
    auto* errors = static_cast<QString*>(data);
    if (!errors->isEmpty()) {
        errors->append(QLatin1String("; "));
    }
    errors->append(QString::fromLocal8Bit(message).trimmed());
}

// Owns one pxlib document: closed and freed on every path.
class ParadoxDocument {
public:
    ParadoxDocument() : m_doc(PX_new3(collectError, nullptr, nullptr, nullptr, &m_errors)) {}
    ~ParadoxDocument()
    {
        if (m_doc != nullptr) {
            if (m_open) {
                PX_close(m_doc);
            }
            PX_delete(m_doc);
        }
    }
    ParadoxDocument(const ParadoxDocument&) = delete;
    ParadoxDocument& operator=(const ParadoxDocument&) = delete;

    pxdoc_t* get() const { return m_doc; }
    void setOpen() { m_open = true; }
    void close()
    {
        if (m_open) {
            PX_close(m_doc);
            m_open = false;
        }
    }
    const QString& errors() const { return m_errors; }
    // When pxlib fails to build its index of a damaged table it frees the
    // index but leaves the document pointing at it, and PX_delete would free
    // it again.
    void forgetFailedIndex()
    {
        m_doc->px_indexdata = nullptr;
        m_doc->px_indexdatalen = 0;
    }

private:
    QString m_errors;
    pxdoc_t* m_doc;
    bool m_open = false;
};

[[noreturn]] void fail(const QString& message, const ParadoxDocument& document)
{
    throw DatabaseError(message, document.errors());
}

QString readAlpha(ParadoxDocument& document, char* field, int length)
{
    char* value = nullptr;
    const int result = PX_get_data_alpha(document.get(), field, length, &value);
    QString text;
    if (result > 0 && value != nullptr) {
        text = QString::fromLatin1(value);
    }
    if (value != nullptr) {
        document.get()->free(document.get(), value);
    }
    return text;
}

// pxlib follows the table's chain of data blocks without noticing a chain
// that runs in a circle, and goes on after a short read, so a damaged table
// would keep it reading (and decrypting) for ever. pxlib therefore reads the
// table from memory through an unbuffered stream whose reads and seeks fail
// after many times the work a sound table needs; pxlib then stops with an
// error of its own.
class LimitedStream {
public:
    explicit LimitedStream(QByteArray bytes)
        : m_bytes(std::move(bytes)), m_budget(16 * qint64(m_bytes.size()) + (4 << 20))
    {
        static const cookie_io_functions_t functions{&LimitedStream::read, nullptr, &LimitedStream::seek, nullptr};
        m_file = fopencookie(this, "rb", functions);
        if (m_file != nullptr) {
            std::setvbuf(m_file, nullptr, _IONBF, 0);
        }
    }
    ~LimitedStream()
    {
        if (m_file != nullptr) {
            std::fclose(m_file);
        }
    }
    LimitedStream(const LimitedStream&) = delete;
    LimitedStream& operator=(const LimitedStream&) = delete;

    FILE* file() const { return m_file; }

private:
    static ssize_t read(void* cookie, char* buffer, size_t size)
    {
        auto* self = static_cast<LimitedStream*>(cookie);
        if (!self->spend(qint64(size))) {
            return -1;
        }
        const qint64 count = std::min(qint64(size), qint64(self->m_bytes.size()) - self->m_position);
        if (count <= 0) {
            return 0;
        }
        std::memcpy(buffer, self->m_bytes.constData() + self->m_position, size_t(count));
        self->m_position += count;
        return ssize_t(count);
    }
    static int seek(void* cookie, off64_t* offset, int whence)
    {
        auto* self = static_cast<LimitedStream*>(cookie);
        if (!self->spend(SeekCost)) {
            return -1;
        }
        const qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? self->m_position : self->m_bytes.size();
        const qint64 target = base + *offset;
        if (target < 0) {
            return -1;
        }
        self->m_position = target;
        *offset = target;
        return 0;
    }

    // pxlib reads a header byte by byte but seeks once for each block it
    // visits, so a seek weighs as much as a kilobyte read.
    static constexpr qint64 SeekCost = 1024;
    bool spend(qint64 cost)
    {
        m_budget -= std::max(cost, qint64(1));
        return m_budget >= 0;
    }

    QByteArray m_bytes;
    qint64 m_position = 0;
    qint64 m_budget;
    FILE* m_file = nullptr;
};

// The table stores one byte per character in the Western code page; text is
// cut at the column width and written as Latin-1 (unknown characters as '?').
QByteArray fieldText(const QString& value, int length) { return value.left(length).toLatin1(); }

} // namespace

LocalSettings LocalSettingsFile::read(const QString& path, const QString& tablePassword)
{
    // pxlib decrypts a protected table from its header alone; the password
    // matters only when a table is written.
    Q_UNUSED(tablePassword);
    if (!QFileInfo(path).isFile()) {
        throw DatabaseError(QStringLiteral("The local settings table '%1' does not exist.").arg(path));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw DatabaseError(QStringLiteral("The local settings table '%1' cannot be read: %2").arg(path, file.errorString()));
    }
    // Declared before the document, which must be closed before its stream.
    const LimitedStream stream(file.readAll());
    file.close();
    ParadoxDocument document;
    if (document.get() == nullptr || stream.file() == nullptr) {
        throw DatabaseError(QStringLiteral("The local settings table '%1' cannot be read.").arg(path));
    }
    if (PX_open_fp(document.get(), stream.file()) != 0) {
        document.forgetFailedIndex();
        fail(QStringLiteral("The local settings table '%1' is not a readable Paradox table.").arg(path), document);
    }
    document.setOpen();

    const int fieldCount = PX_get_num_fields(document.get());
    pxfield_t* fields = PX_get_fields(document.get());
    if (fields == nullptr || fieldCount <= 0) {
        fail(QStringLiteral("The local settings table '%1' has no columns.").arg(path), document);
    }
    // Where each of our columns sits in the record (its offset and length).
    struct Slot {
        int offset = -1;
        int length = 0;
        char type = 0;
    };
    Slot places[ColumnCount];
    int offset = 0;
    for (int f = 0; f < fieldCount; ++f) {
        for (int c = 0; c < ColumnCount; ++c) {
            if (qstricmp(fields[f].px_fname, Columns[c].name) == 0) {
                places[c] = {offset, fields[f].px_flen, fields[f].px_ftype};
            }
        }
        offset += fields[f].px_flen;
    }
    for (int c = 0; c < ColumnCount; ++c) {
        if (places[c].offset < 0) {
            throw DatabaseError(QStringLiteral("The local settings table '%1' has no column %2.")
                                    .arg(path, QLatin1String(Columns[c].name)));
        }
    }
    if (PX_get_num_records(document.get()) < 1) {
        throw DatabaseError(QStringLiteral("The local settings table '%1' holds no row.").arg(path));
    }
    // A damaged header may give columns that do not fit in its records.
    const int recordSize = PX_get_recordsize(document.get());
    for (const Slot& place : places) {
        if (place.length < 0 || place.offset + place.length > recordSize) {
            throw DatabaseError(QStringLiteral("The local settings table '%1' is damaged: its columns do not fit in a row.")
                                    .arg(path));
        }
    }
    std::vector<char> record(size_t(recordSize) + 1, 0);
    if (PX_get_record(document.get(), 0, record.data()) == nullptr) {
        fail(QStringLiteral("The first row of the local settings table '%1' cannot be read.").arg(path), document);
    }
    const auto alpha = [&](int c) {
        return places[c].type == pxfAlpha ? readAlpha(document, record.data() + places[c].offset, places[c].length)
                                         : QString();
    };
    LocalSettings settings;
    settings.sqlUser = alpha(0);
    settings.sqlPassword = alpha(1);
    settings.language = alpha(2);
    if (places[3].type == pxfShort) {
        short value = 0;
        if (PX_get_data_short(document.get(), record.data() + places[3].offset, places[3].length, &value) > 0) {
            settings.startupCategory = value;
        }
    }
    settings.defaultWebPage = alpha(4);
    settings.defaultFileFolder = alpha(5);
    return settings;
}

void LocalSettingsFile::write(const QString& path, const LocalSettings& settings, const QString& tablePassword)
{
    const QFileInfo target(path);
    QDir folder = target.absoluteDir();
    if (!folder.exists()) {
        throw DatabaseError(QStringLiteral("The folder '%1' does not exist.").arg(folder.path()));
    }
    QTemporaryFile temporary(folder.filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temporary.open()) {
        throw DatabaseError(QStringLiteral("The local settings table '%1' cannot be written: %2")
                                .arg(path, temporary.errorString()));
    }
    temporary.close();
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());

    {
        ParadoxDocument document;
        if (document.get() == nullptr) {
            throw DatabaseError(QStringLiteral("The local settings table '%1' cannot be written.").arg(path));
        }
        // pxlib takes ownership of the field descriptions and their names.
        auto* fields = static_cast<pxfield_t*>(
            document.get()->malloc(document.get(), sizeof(pxfield_t) * ColumnCount, "LocalSettings fields"));
        for (int c = 0; c < ColumnCount; ++c) {
            const size_t nameLength = std::strlen(Columns[c].name) + 1;
            fields[c].px_fname = static_cast<char*>(document.get()->malloc(document.get(), nameLength, "field name"));
            std::memcpy(fields[c].px_fname, Columns[c].name, nameLength);
            fields[c].px_ftype = Columns[c].type;
            fields[c].px_flen = Columns[c].length;
            fields[c].px_fdc = 0;
        }
        if (PX_create_file(document.get(), fields, ColumnCount, temporaryName.constData(), pxfFileTypNonIndexDB) != 0) {
            fail(QStringLiteral("The local settings table '%1' cannot be created.").arg(path), document);
        }
        document.setOpen();
        PX_set_parameter(document.get(), "tablename", "LocalSettings");
        if (!tablePassword.isEmpty()
            && PX_set_parameter(document.get(), "password", tablePassword.toLatin1().constData()) != 0) {
            fail(QStringLiteral("The local settings table '%1' cannot be protected by its password.").arg(path), document);
        }

        std::vector<char> record(size_t(PX_get_recordsize(document.get())), 0);
        const QString texts[ColumnCount] = {settings.sqlUser, settings.sqlPassword, settings.language, QString(),
                                            settings.defaultWebPage, settings.defaultFileFolder};
        int offset = 0;
        for (int c = 0; c < ColumnCount; ++c) {
            char* field = record.data() + offset;
            if (Columns[c].type == pxfShort) {
                PX_put_data_short(document.get(), field, Columns[c].length, short(settings.startupCategory));
            } else if (!texts[c].isEmpty()) {
                QByteArray value = fieldText(texts[c], Columns[c].length);
                PX_put_data_alpha(document.get(), field, Columns[c].length, value.data());
            }
            offset += Columns[c].length;
        }
        if (PX_put_record(document.get(), record.data()) < 0) {
            fail(QStringLiteral("The local settings table '%1' cannot be written.").arg(path), document);
        }
        document.close();
        if (!document.errors().isEmpty()) {
            fail(QStringLiteral("The local settings table '%1' cannot be written.").arg(path), document);
        }
    }

    // Installed settings are read by every user of the workstation.
    QFile::setPermissions(temporary.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (std::rename(temporaryName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        throw DatabaseError(QStringLiteral("The local settings table '%1' cannot be replaced: %2")
                                .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
}

} // namespace torvel
