#pragma once

#include "RtfTokenizer.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include <optional>

class QTextDocument;

namespace torvel {

// Reads RTF text into a document at its cursor: paragraphs and alignment,
// character formats, font and colour tables and the code page of each font.
// Malformed text gives whatever could be read.
class RtfReader {
public:
    RtfReader(const QString& text, QTextDocument& document) : m_tokens(text), m_cursor(&document) {}

    void run();

private:
    enum class Destination { Text, Skip, FontTable, ColorTable };
    struct State {
        Destination destination = Destination::Text;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strike = false;
        int halfPoints = 0; // 0: the document's size
        int color = 0;      // index into the colour table, 0: automatic
        int highlight = 0;
        int font = -1;      // font number, -1: the default font
        int unicodeSkip = 1;
    };
    struct Font {
        QString name;
        int codePage = 0;
    };

    State& state() { return m_stack.last(); }

    void endGroup();
    void controlWord(const QString& word, std::optional<int> param);
    void controlSymbol(QChar symbol);

    // A character of the current destination. Characters that stand in for a
    // preceding \uN ("fallbacks") are dropped.
    void character(QChar c, bool mayBeFallback);

    // The paragraph mark ends the current paragraph; the next one starts with
    // its first character, so the mark that closes the last paragraph adds no
    // empty paragraph at the end.
    void paragraph();
    void applyAlignment();
    void fontTableWord(const QString& word, std::optional<int> param);
    void commitFont();
    void colorTableWord(const QString& word, std::optional<int> param);
    const Font* currentFont();
    int currentCodePage();

    QColor tableColor(int index) const;

    QTextCharFormat charFormat();
    void flush();
    void finish();

    struct Rgb {
        int red = 0;
        int green = 0;
        int blue = 0;
        bool given = false;
    };

    RtfTokenizer m_tokens;
    QTextCursor m_cursor;
    QList<State> m_stack;
    QString m_text; // characters not yet inserted, all in the current format
    bool m_paragraphPending = false;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_skipRemaining = 0;
    int m_documentCodePage = 1252;
    int m_defaultFont = 0;
    QHash<int, Font> m_fonts;
    QString m_fontName;
    int m_fontNumber = -1;
    int m_fontCodePage = 0;
    QList<QColor> m_colors;
    Rgb m_colorPending;
};

} // namespace torvel
