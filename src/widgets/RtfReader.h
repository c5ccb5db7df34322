#pragma once

#include "RtfByteDecoder.h"
#include "RtfListTable.h"
#include "RtfPictureReader.h"
#include "RtfTableBuilder.h"
#include "RtfTokenizer.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextList>

#include <optional>

class QTextDocument;

namespace torvel {

// Reads RTF text into a document at its cursor: paragraphs with alignment,
// indents and spacing, lists, tables, pictures, hyperlinks, character
// formats, font and colour tables and the code page of each font.
// Paragraph and character properties belong to the group they are set in.
// Malformed text gives whatever could be read.
class RtfReader {
public:
    RtfReader(const QString& text, QTextDocument& document);

    void run();

private:
    enum class Destination {
        Text,
        Skip,
        FontTable,
        ColorTable,
        ListTable,
        ListOverrideTable,
        Numbering,       // \pn: the older paragraph numbering
        Picture,
        FieldInstruction,
    };
    // Twips throughout, as RTF gives them.
    struct Paragraph {
        Qt::Alignment alignment = Qt::AlignLeft;
        int leftIndent = 0;
        int rightIndent = 0;
        int firstIndent = 0;
        int spaceBefore = 0;
        int spaceAfter = 0;
        bool inTable = false;
        int listOverride = 0;           // \lsN; 0: none
        int listLevel = 0;              // \ilvlN, or the level of \pnlvlN
        std::optional<int> numbering;   // number format of the older numbering
    };
    struct State {
        Destination destination = Destination::Text;
        bool starred = false; // after \*: the next word names an optional destination
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strike = false;
        QTextCharFormat::VerticalAlignment verticalAlignment = QTextCharFormat::AlignNormal;
        int halfPoints = 0; // 0: the document's size
        int color = 0;      // index into the colour table, 0: automatic
        int highlight = 0;
        int font = -1;      // font number, -1: the default font
        int unicodeSkip = 1;
        QString link;       // the target of the hyperlink field the text shows
        qsizetype groupStart = 0;
        Paragraph paragraph;
    };
    struct Font {
        QString name;
        int codePage = 0;
    };
    struct Rgb {
        int red = 0;
        int green = 0;
        int blue = 0;
        bool given = false;
    };

    State& state() { return m_stack.last(); }

    void startGroup(qsizetype position);
    void endGroup(qsizetype end);
    void destinationClosed(const State& closed, qsizetype end);
    void controlWord(const QString& word, std::optional<int> param);
    bool destinationWord(const QString& word);
    bool characterFormatWord(const QString& word, std::optional<int> param);
    bool paragraphWord(const QString& word, std::optional<int> param);
    void controlSymbol(QChar symbol);

    // A character of the current destination. Characters that stand in for a
    // preceding \uN ("fallbacks") are dropped.
    void character(QChar c, bool mayBeFallback);
    void byte(int value);
    bool awaitsTrailByte();
    void flushBytes();

    // The cursor goes where the next text of the current paragraph belongs:
    // into a new paragraph after a paragraph mark, into a table cell, or out
    // of a table.
    void placeCursor(bool tableParagraph);
    // The paragraph mark ends the current paragraph; the next one starts with
    // its first character, so the mark that closes the last paragraph adds no
    // empty paragraph at the end.
    void paragraph();
    void cell();
    void applyParagraph();
    void addToList();

    void fontTableWord(const QString& word, std::optional<int> param);
    void commitFont();
    void colorTableWord(const QString& word, std::optional<int> param);
    const Font* currentFont();
    int currentCodePage();
    QColor tableColor(int index) const;

    QTextCharFormat charFormat();
    void flush();
    void finish();

    RtfTokenizer m_tokens;
    QTextDocument& m_document;
    QTextCursor m_cursor;
    QList<State> m_stack;
    QString m_text; // characters not yet inserted, all in the current format
    bool m_paragraphPending = false;
    int m_skipRemaining = 0;

    RtfByteDecoder m_decoder;
    QByteArray m_bytes; // \'hh bytes not yet decoded, all in one code page
    int m_bytesCodePage = 0;
    int m_documentCodePage = 1252;

    int m_defaultFont = 0;
    QHash<int, Font> m_fonts;
    QString m_fontName;
    int m_fontNumber = -1;
    int m_fontCodePage = 0;
    QList<QColor> m_colors;
    Rgb m_colorPending;

    RtfTableBuilder m_tables;
    RtfListTable m_listTable;
    QHash<QString, QPointer<QTextList>> m_lists; // by the list's name and level
    int m_numberingRun = 0;             // older numbering restarts after other paragraphs
    Paragraph m_numbering;              // what the \pn group being read says
    std::optional<RtfPictureReader> m_picture;
    QString m_fieldInstruction;
};

} // namespace torvel
