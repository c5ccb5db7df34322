#include "MessageTable.h"

#include "LanguageFile.h"

namespace torvel {

MessageTable::MessageTable(std::initializer_list<Entry> entries)
{
    m_entries.reserve(qsizetype(entries.size()));
    for (const Entry& entry : entries) {
        append(entry.key, entry.text);
    }
}

void MessageTable::append(const QString& key, const QString& text)
{
    m_entries.append({key, text});
    // A later entry with a known key stays in the list (a language file still
    // names it) but lookups keep finding the first one.
    const QString folded = foldedKey(key);
    if (!m_index.contains(folded)) {
        m_index.insert(folded, m_entries.size() - 1);
    }
}

qsizetype MessageTable::indexOf(QStringView key) const { return m_index.value(foldedKey(key), -1); }

QString MessageTable::text(QStringView key) const
{
    const qsizetype index = indexOf(key);
    return index < 0 ? QString() : m_entries.at(index).text;
}

bool MessageTable::contains(QStringView key) const { return indexOf(key) >= 0; }

void MessageTable::translate(LanguageFile& file, const QString& section)
{
    for (Entry& entry : m_entries) {
        if (const auto value = file.value(section, entry.key)) {
            entry.text = LanguageFile::usableText(*value);
        } else {
            file.setValue(section, entry.key, entry.text);
        }
    }
}

bool MessageTable::translateFile(const QString& path, const QString& section, QString* errorMessage)
{
    LanguageFile file(path);
    const bool read = file.load();
    translate(file, section);
    const bool written = read && file.saveIfModified(); // never overwrite a file that could not be read
    if (!written && errorMessage) {
        *errorMessage = file.errorString();
    }
    return written;
}

} // namespace torvel
