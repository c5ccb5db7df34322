#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

namespace torvel {

class LanguageFile;

// The name of a message key as code uses it. Code passes the named constants
// (see ProductionMessages.h), so a misspelt key fails to compile instead of
// silently yielding an empty text.
class MessageKey {
public:
    template <qsizetype N>
    constexpr explicit MessageKey(const char16_t (&name)[N]) : m_name(name, N - 1)
    {
    }
    constexpr QStringView name() const { return m_name; }
    QString toString() const { return m_name.toString(); }

private:
    QStringView m_name;
};

// The program's vocabulary: an ordered list of key/text entries. Keys are
// matched without regard to letter case and the first entry of a key wins; a
// key without an entry yields the empty text, never an error, because callers
// show, compare or store that text as it is.
class MessageTable {
public:
    struct Entry {
        QString key;
        QString text;
    };

    MessageTable() = default;
    MessageTable(std::initializer_list<Entry> entries);

    void append(const QString& key, const QString& text);

    QString text(QStringView key) const;
    QString text(MessageKey key) const { return text(key.name()); }
    bool contains(QStringView key) const;

    const QList<Entry>& entries() const { return m_entries; }
    qsizetype size() const { return m_entries.size(); }
    // Position of the entry a lookup of key finds, -1 when there is none.
    qsizetype indexOf(QStringView key) const;

    // Replaces every entry's text with the one the section of the language
    // file gives (a value written "<text>" counts as "text"). An entry the
    // section lacks keeps its text, and that text is added to the section so
    // the file fills itself with the texts still to be translated.
    void translate(LanguageFile& file, const QString& section);
    // The same on the file at path, which is written back when keys were added
    // (created when absent). The texts found are used even when the file
    // cannot be written; false then, with the reason.
    bool translateFile(const QString& path, const QString& section, QString* errorMessage = nullptr);

private:
    static QString foldedKey(QStringView key) { return key.toString().toCaseFolded(); }

    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_index; // case-folded key -> first entry
};

} // namespace torvel
