/*
 * Keeps a language file as a list of sections, each a list of raw lines that also records the key
 * and value of the lines that are entries. Two case-folded indexes point to the first section of a
 * name and the first line of a key. load decodes the bytes and hands them to parse, which rebuilds
 * all of this. value reads through the indexes, while setValue edits or inserts lines and sets the
 * modified flag. toText joins headers and raw lines with the file's own line end, and save writes
 * that as UTF-8 through QSaveFile, so the old file is replaced only on commit.
 */
#include "LanguageFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace torvel {

namespace {
QString folded(const QString& name) { return name.toCaseFolded(); }
} // namespace

// Both constructors parse the empty text so the leading section always exists; sections(), toText
// and sectionForWriting rely on m_sections never being empty.
LanguageFile::LanguageFile() { parse(QString()); }

LanguageFile::LanguageFile(QString path) : m_path(std::move(path))
{
    parse(QString());
}

bool LanguageFile::load()
{
    m_error.clear();
    QFile file(m_path);
    if (!file.exists()) {
        parse(QString());
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("The language file '%1' could not be read: %2").arg(m_path, file.errorString());
        return false;
    }
    parse(decode(file.readAll()));
    return true;
}

bool LanguageFile::save()
{
    m_error.clear();
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("The language file '%1' could not be written: %2").arg(m_path, file.errorString());
        return false;
    }
    file.write(toText().toUtf8());
    // On a failed commit the old file stays as it was and m_modified stays true, so a later
    // saveIfModified tries again.
    if (!file.commit()) {
        m_error = QStringLiteral("The language file '%1' could not be written: %2").arg(m_path, file.errorString());
        return false;
    }
    m_modified = false;
    return true;
}

QString LanguageFile::decode(const QByteArray& bytes)
{
    // A stateless decoder reports invalid bytes anywhere in the input through hasError; Latin-1
    // then maps every byte to a character, so the fallback cannot fail.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        return QString::fromLatin1(bytes);
    }
    if (text.startsWith(QChar::ByteOrderMark)) {
        text.remove(0, 1);
    }
    return text;
}

void LanguageFile::parse(const QString& text)
{
    m_sections.clear();
    m_sectionIndex.clear();
    m_modified = false;
    // One CRLF anywhere is enough to write the whole file back with CRLF line ends.
    m_lineEnd = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    m_sections.append(Section{});

    QStringList lines = text.split(QLatin1Char('\n'));
    // "a=1\n" splits into "a=1" and "", so dropping the last piece keeps a rewrite from growing a
    // blank line; an empty text leaves no lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast(); // the end of the last line, not a line of its own
    }
    for (QString raw : lines) {
        if (raw.endsWith(QLatin1Char('\r'))) {
            raw.chop(1);
        }
        const QString trimmed = raw.trimmed();
        // "[ Main ]" gives the name "Main" while the header keeps the raw spelling; a repeated
        // section name still holds its lines, but lookups find the first.
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            Section section;
            section.name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            section.header = raw;
            m_sections.append(section);
            const QString key = folded(section.name);
            if (!m_sectionIndex.contains(key)) {
                m_sectionIndex.insert(key, m_sections.size() - 1);
            }
            continue;
        }
        Line line{raw, {}, {}};
        const qsizetype equals = raw.indexOf(QLatin1Char('='));
        const bool comment = trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
        // A line starting with "=" or a comment containing "=" stays a raw line only; "  Caption =
        // OK " gives the key "Caption" and the value "OK", so surrounding blanks are lost unless
        // bracketed.
        if (equals > 0 && !comment && !raw.left(equals).trimmed().isEmpty()) {
            line.key = raw.left(equals).trimmed();
            line.value = raw.mid(equals + 1).trimmed();
        }
        Section& section = m_sections.last();
        section.lines.append(line);
        indexLine(section, section.lines.size() - 1);
    }
}

void LanguageFile::indexLine(Section& section, qsizetype lineIndex)
{
    const QString& key = section.lines.at(lineIndex).key;
    if (key.isEmpty()) {
        return;
    }
    const QString foldedKey = folded(key);
    if (!section.keyIndex.contains(foldedKey)) {
        section.keyIndex.insert(foldedKey, lineIndex);
    }
}

QString LanguageFile::toText() const
{
    QString text;
    for (const Section& section : m_sections) {
        // The leading section's header is null, so nothing is written for it.
        if (!section.header.isNull()) {
            text += section.header + m_lineEnd;
        }
        for (const Line& line : section.lines) {
            text += line.raw + m_lineEnd;
        }
    }
    return text;
}

QStringList LanguageFile::sections() const
{
    QStringList names;
    for (qsizetype i = 1; i < m_sections.size(); ++i) {
        names.append(m_sections.at(i).name);
    }
    return names;
}

QStringList LanguageFile::keys(const QString& section) const
{
    QStringList names;
    if (const Section* found = findSection(section)) {
        for (const Line& line : found->lines) {
            if (!line.key.isEmpty()) {
                names.append(line.key);
            }
        }
    }
    return names;
}

std::optional<QString> LanguageFile::value(const QString& section, const QString& key) const
{
    const Section* found = findSection(section);
    if (!found) {
        return std::nullopt;
    }
    const auto line = found->keyIndex.constFind(folded(key));
    if (line == found->keyIndex.cend()) {
        return std::nullopt;
    }
    return found->lines.at(*line).value;
}

void LanguageFile::setValue(const QString& section, const QString& key, const QString& value)
{
    Section& target = sectionForWriting(section);
    m_modified = true;
    const auto existing = target.keyIndex.constFind(folded(key));
    if (existing != target.keyIndex.cend()) {
        Line& line = target.lines[*existing];
        // The rewritten line keeps the key's spelling from the file but loses its original
        // spacing.
        line = entryLine(line.key, value);
        return;
    }
    // After the section's last entry; in a section without entries before its
    // trailing blank lines. Either way the blank lines and comments that close
    // the section stay in front of the next one.
    qsizetype insertAt = target.lines.size();
    // Lines [a=1, ;note, ""] give 1, after "a=1"; a section [;note, ""] without entries reaches 0,
    // and the second loop then gives 1, after the comment.
    while (insertAt > 0 && target.lines.at(insertAt - 1).key.isEmpty()) {
        --insertAt;
    }
    if (insertAt == 0) {
        insertAt = target.lines.size();
        while (insertAt > 0 && target.lines.at(insertAt - 1).raw.trimmed().isEmpty()) {
            --insertAt;
        }
    }
    target.lines.insert(insertAt, entryLine(key, value));
    // Every indexed line at or after the insert point moved down by one, so its index must follow
    // it.
    for (auto it = target.keyIndex.begin(); it != target.keyIndex.end(); ++it) {
        if (*it >= insertAt) {
            ++*it;
        }
    }
    indexLine(target, insertAt);
}

LanguageFile::Line LanguageFile::entryLine(const QString& key, const QString& value)
{
    // A line break would end the entry and turn the rest into a stray line.
    QString oneLine = value;
    // CRLF is replaced first so it becomes one blank rather than two.
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return Line{key + QLatin1Char('=') + oneLine, key, oneLine};
}

LanguageFile::Section* LanguageFile::findSection(const QString& name)
{
    const auto found = m_sectionIndex.constFind(folded(name));
    return found == m_sectionIndex.cend() ? nullptr : &m_sections[*found];
}

const LanguageFile::Section* LanguageFile::findSection(const QString& name) const
{
    const auto found = m_sectionIndex.constFind(folded(name));
    return found == m_sectionIndex.cend() ? nullptr : &m_sections.at(*found);
}

LanguageFile::Section& LanguageFile::sectionForWriting(const QString& name)
{
    if (Section* found = findSection(name)) {
        return *found;
    }
    Section& previous = m_sections.last();
    const bool fileIsEmpty = m_sections.size() == 1 && previous.lines.isEmpty();
    // A previous section ending in "b=2", or one with no lines, gets a blank line; one ending in a
    // blank line, or the empty leading section of an empty file, gets none.
    if (!fileIsEmpty && (previous.lines.isEmpty() || !previous.lines.last().raw.trimmed().isEmpty())) {
        previous.lines.append(Line{}); // a blank line between sections, as editors write them
    }
    Section section;
    section.name = name;
    section.header = QLatin1Char('[') + name + QLatin1Char(']');
    m_sections.append(section);
    m_sectionIndex.insert(folded(name), m_sections.size() - 1);
    return m_sections.last();
}

QString LanguageFile::usableText(const QString& value)
{
    // At least two characters are needed, so "<" alone stays as it is, while "<>" gives the empty
    // text.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('<')) && value.endsWith(QLatin1Char('>'))) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace torvel
