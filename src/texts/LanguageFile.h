#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace torvel {

// A language file: sections of key=value lines. Sections and keys keep their
// file order and are found without regard to letter case; comments, blank
// lines and anything else that is no entry survive a rewrite unchanged. Keys
// such as "Tabs[0]" are plain names here, and values are stored as written.
// The file is read as UTF-8, or as Latin-1 when it is not valid UTF-8 (files
// made by hand with older editors), and always written as UTF-8.
class LanguageFile {
public:
    LanguageFile();
    explicit LanguageFile(QString path);

    const QString& path() const { return m_path; }

    // Reads the file; a missing file reads as an empty one (it is created on
    // save). False with errorString() when the file exists but cannot be read.
    bool load();
    // Writes the file in place, creating it when absent.
    bool save();
    bool saveIfModified() { return !m_modified || save(); }
    const QString& errorString() const { return m_error; }

    void parse(const QString& text);
    QString toText() const;
    // Text of a file's bytes: UTF-8 (a byte-order mark is dropped), or
    // Latin-1 when the bytes are not valid UTF-8.
    static QString decode(const QByteArray& bytes);

    QStringList sections() const;
    QStringList keys(const QString& section) const;
    std::optional<QString> value(const QString& section, const QString& key) const;
    // Replaces the value of an existing key, or adds the key after the last
    // entry of the section, adding the section at the end when it is new.
    // Line breaks in the value are written as blanks.
    void setValue(const QString& section, const QString& key, const QString& value);
    bool isModified() const { return m_modified; }

    // The text a value stands for: "<text>" means "text", so a translation
    // can keep leading or trailing blanks.
    static QString usableText(const QString& value);
    static QString bracketed(const QString& text) { return QLatin1Char('<') + text + QLatin1Char('>'); }

private:
    struct Line {
        QString raw;       // the line as read, kept for anything that is no entry
        QString key;       // empty for lines that are no entry
        QString value;
    };
    struct Section {
        QString name;      // empty for the lines before the first section
        QString header;    // the "[name]" line as read
        QList<Line> lines;
        QHash<QString, qsizetype> keyIndex; // case-folded key -> first line with it
    };

    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    Section& sectionForWriting(const QString& name);
    static void indexLine(Section& section, qsizetype lineIndex);
    static Line entryLine(const QString& key, const QString& value);

    QString m_path;
    QString m_error;
    QString m_lineEnd = QStringLiteral("\n");
    QList<Section> m_sections;                 // the first one holds the lines before any section
    QHash<QString, qsizetype> m_sectionIndex;  // case-folded name -> first section with it
    bool m_modified = false;
};

} // namespace torvel
