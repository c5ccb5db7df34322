#include "RtfCodec.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <array>
#include <optional>

namespace torvel {

namespace {

// ---------------------------------------------------------------- code pages

// The upper halves of the Windows code pages RTF writers use for the
// program's languages. A zero marks a byte the code page leaves undefined.
using UpperHalf = std::array<char16_t, 128>;

constexpr UpperHalf cp1252 = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
    0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF,
    0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF,
    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF,
    0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF,
    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF,
};

constexpr UpperHalf makeCp1254()
{
    UpperHalf page = cp1252;
    page[0x8E - 0x80] = 0;
    page[0x9E - 0x80] = 0;
    page[0xD0 - 0x80] = 0x011E;
    page[0xDD - 0x80] = 0x0130;
    page[0xDE - 0x80] = 0x015E;
    page[0xF0 - 0x80] = 0x011F;
    page[0xFD - 0x80] = 0x0131;
    page[0xFE - 0x80] = 0x015F;
    return page;
}
constexpr UpperHalf cp1254 = makeCp1254();

constexpr UpperHalf makeCp1251()
{
    UpperHalf page = {
        0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
        0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
        0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
        0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    };
    for (int i = 0; i < 64; ++i) {
        page[64 + i] = char16_t(0x0410 + i);
    }
    return page;
}
constexpr UpperHalf cp1251 = makeCp1251();

const UpperHalf& codePage(int number)
{
    switch (number) {
    case 1251:
        return cp1251;
    case 1254:
        return cp1254;
    default:
        return cp1252; // the Western page stands in for pages we do not know
    }
}

// The code page behind a font's \fcharset, 0 for "the document's".
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    case 162:
        return 1254;
    case 204:
        return 1251;
    default:
        return 0;
    }
}

QChar decodeByte(int byte, int page)
{
    if (byte < 0x80) {
        return QChar(byte);
    }
    const char16_t c = codePage(page)[byte - 0x80];
    return c ? QChar(c) : QChar(byte);
}

// -------------------------------------------------------------------- reader

class RtfTokenizer {
public:
    enum class Kind { End, GroupStart, GroupEnd, Word, Symbol, HexByte, Char };
    struct Token {
        Token(Kind k = Kind::End) : kind(k) {}
        Kind kind;
        QString word;               // control word name
        std::optional<int> param;   // control word parameter
        QChar ch;                   // control symbol or literal character
        int byte = 0;               // \'hh
    };

    explicit RtfTokenizer(const QString& text) : m_text(text) {}

    Token next()
    {
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos++);
            switch (c.unicode()) {
            case '{':
                return {Kind::GroupStart};
            case '}':
                return {Kind::GroupEnd};
            case '\r':
            case '\n':
                continue; // line ends in RTF text are layout of the file, not text
            case '\\':
                return control();
            default:
                Token token{Kind::Char};
                token.ch = c;
                return token;
            }
        }
        return {};
    }

    // \binN: N raw bytes follow.
    void skipRaw(int count) { m_pos = qMin(m_text.size(), m_pos + qMax(0, count)); }

private:
    Token control()
    {
        if (m_pos >= m_text.size()) {
            return {};
        }
        const QChar c = m_text.at(m_pos);
        if (isAsciiLetter(c)) {
            return word();
        }
        ++m_pos;
        if (c == QLatin1Char('\'')) {
            return hexByte();
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            Token token{Kind::Word};
            token.word = QStringLiteral("par");
            return token;
        }
        Token token{Kind::Symbol};
        token.ch = c;
        return token;
    }

    Token word()
    {
        Token token{Kind::Word};
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && isAsciiLetter(m_text.at(m_pos)) && m_pos - start < 32) {
            ++m_pos;
        }
        token.word = m_text.mid(start, m_pos - start);
        bool negative = false;
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('-')) {
            negative = true;
            ++m_pos;
        }
        qint64 value = 0;
        int digits = 0;
        while (m_pos < m_text.size() && m_text.at(m_pos).isDigit() && m_text.at(m_pos).unicode() < 128) {
            if (digits < 10) {
                value = value * 10 + (m_text.at(m_pos).unicode() - '0');
            }
            ++digits;
            ++m_pos;
        }
        if (digits > 0) {
            value = qBound(qint64(-2147483647), negative ? -value : value, qint64(2147483647));
            token.param = int(value);
        }
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(' ')) {
            ++m_pos; // the delimiter belongs to the control word
        }
        return token;
    }

    Token hexByte()
    {
        int value = 0;
        for (int i = 0; i < 2; ++i) {
            const int digit = m_pos < m_text.size() ? hexValue(m_text.at(m_pos)) : -1;
            if (digit < 0) {
                return next(); // a broken escape is dropped
            }
            value = value * 16 + digit;
            ++m_pos;
        }
        Token token{Kind::HexByte};
        token.byte = value;
        return token;
    }

    static bool isAsciiLetter(QChar c)
    {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    }
    static int hexValue(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9') {
            return u - '0';
        }
        if (u >= 'a' && u <= 'f') {
            return u - 'a' + 10;
        }
        if (u >= 'A' && u <= 'F') {
            return u - 'A' + 10;
        }
        return -1;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
};

// Groups whose content is not document text.
bool isSkippedDestination(const QString& word)
{
    static const QStringList words = {
        QStringLiteral("stylesheet"), QStringLiteral("info"),        QStringLiteral("pict"),
        QStringLiteral("object"),     QStringLiteral("header"),      QStringLiteral("headerl"),
        QStringLiteral("headerr"),    QStringLiteral("headerf"),     QStringLiteral("footer"),
        QStringLiteral("footerl"),    QStringLiteral("footerr"),     QStringLiteral("footerf"),
        QStringLiteral("footnote"),   QStringLiteral("filetbl"),     QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"), QStringLiteral("revtbl"), QStringLiteral("rsidtbl"),
        QStringLiteral("generator"),  QStringLiteral("xmlnstbl"),    QStringLiteral("fldinst"),
        QStringLiteral("pntext"),     QStringLiteral("pn"),          QStringLiteral("falt"),
        QStringLiteral("themedata"),  QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"),
        QStringLiteral("datastore"),  QStringLiteral("template"),    QStringLiteral("annotation"),
        QStringLiteral("atnid"),      QStringLiteral("atnauthor"),   QStringLiteral("nonshppict"),
        QStringLiteral("userprops"),  QStringLiteral("docvar"),      QStringLiteral("bkmkstart"),
        QStringLiteral("bkmkend"),    QStringLiteral("mmathPr"),     QStringLiteral("panose"),
    };
    return words.contains(word);
}

// Characters that control words stand for.
std::optional<QChar> characterWord(const QString& word)
{
    static const QHash<QString, char16_t> characters = {
        {QStringLiteral("tab"), u'\t'},         {QStringLiteral("line"), u'\u2028'},
        {QStringLiteral("emdash"), u'\u2014'},  {QStringLiteral("endash"), u'\u2013'},
        {QStringLiteral("bullet"), u'\u2022'},  {QStringLiteral("lquote"), u'\u2018'},
        {QStringLiteral("rquote"), u'\u2019'},  {QStringLiteral("ldblquote"), u'\u201C'},
        {QStringLiteral("rdblquote"), u'\u201D'}, {QStringLiteral("emspace"), u'\u2003'},
        {QStringLiteral("enspace"), u'\u2002'}, {QStringLiteral("qmspace"), u'\u2005'},
    };
    const auto found = characters.constFind(word);
    return found == characters.cend() ? std::nullopt : std::optional<QChar>(QChar(*found));
}

class RtfReader {
public:
    RtfReader(const QString& text, QTextDocument& document) : m_tokens(text), m_cursor(&document) {}

    void run()
    {
        m_stack.append(State{});
        int depth = 0;
        for (RtfTokenizer::Token token = m_tokens.next(); token.kind != RtfTokenizer::Kind::End;
             token = m_tokens.next()) {
            switch (token.kind) {
            case RtfTokenizer::Kind::GroupStart:
                flush();
                m_skipRemaining = 0;
                m_stack.append(m_stack.last());
                ++depth;
                break;
            case RtfTokenizer::Kind::GroupEnd:
                flush();
                m_skipRemaining = 0;
                endGroup();
                if (--depth <= 0) {
                    finish();
                    return; // the document's outer group is closed; the rest is not RTF
                }
                break;
            case RtfTokenizer::Kind::Word:
                controlWord(token.word, token.param);
                break;
            case RtfTokenizer::Kind::Symbol:
                controlSymbol(token.ch);
                break;
            case RtfTokenizer::Kind::HexByte:
                character(decodeByte(token.byte, currentCodePage()), true);
                break;
            case RtfTokenizer::Kind::Char:
                character(token.ch, true);
                break;
            case RtfTokenizer::Kind::End:
                break;
            }
        }
        finish(); // unbalanced: keep what was read
    }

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

    void endGroup()
    {
        if (state().destination == Destination::FontTable) {
            commitFont(); // an entry closed without its ";"
        }
        if (m_stack.size() > 1) {
            m_stack.removeLast();
        }
    }

    void controlWord(const QString& word, std::optional<int> param)
    {
        if (word == QLatin1String("bin")) {
            flush();
            m_tokens.skipRaw(param.value_or(0));
            return;
        }
        if (word == QLatin1String("u")) {
            // Negative values stand for code units above 32767.
            const int unit = param.value_or(0) < 0 ? param.value_or(0) + 65536 : param.value_or(0);
            character(QChar(char16_t(unit & 0xFFFF)), false);
            m_skipRemaining = state().unicodeSkip;
            return;
        }
        m_skipRemaining = 0;
        if (const auto c = characterWord(word)) {
            character(*c, false);
            return;
        }
        flush();
        State& s = state();
        if (s.destination == Destination::Skip) {
            return; // everything inside a skipped group is skipped, nested tables too
        }
        const bool on = param.value_or(1) != 0;
        if (word == QLatin1String("fonttbl")) {
            s.destination = Destination::FontTable;
        } else if (word == QLatin1String("colortbl")) {
            s.destination = Destination::ColorTable;
            m_colors.clear();
            m_colorPending = Rgb{};
        } else if (isSkippedDestination(word)) {
            s.destination = Destination::Skip;
        } else if (s.destination == Destination::FontTable) {
            fontTableWord(word, param);
        } else if (s.destination == Destination::ColorTable) {
            colorTableWord(word, param);
        } else if (word == QLatin1String("par") || word == QLatin1String("sect") || word == QLatin1String("page")) {
            paragraph();
        } else if (word == QLatin1String("pard")) {
            m_alignment = Qt::AlignLeft;
        } else if (word == QLatin1String("ql")) {
            m_alignment = Qt::AlignLeft;
        } else if (word == QLatin1String("qc")) {
            m_alignment = Qt::AlignHCenter;
        } else if (word == QLatin1String("qr")) {
            m_alignment = Qt::AlignRight;
        } else if (word == QLatin1String("qj")) {
            m_alignment = Qt::AlignJustify;
        } else if (word == QLatin1String("plain")) {
            const State kept = s;
            s = State{};
            s.destination = kept.destination;
            s.unicodeSkip = kept.unicodeSkip;
        } else if (word == QLatin1String("b")) {
            s.bold = on;
        } else if (word == QLatin1String("i")) {
            s.italic = on;
        } else if (word == QLatin1String("strike")) {
            s.strike = on;
        } else if (word == QLatin1String("ulnone")) {
            s.underline = false;
        } else if (word.startsWith(QLatin1String("ul")) && word != QLatin1String("ulc")) {
            s.underline = on; // \ul, \uld, \uldb, \ulw, \ulwave ... all show as underline
        } else if (word == QLatin1String("fs")) {
            s.halfPoints = qBound(0, param.value_or(24), 3276);
        } else if (word == QLatin1String("cf")) {
            s.color = param.value_or(0);
        } else if (word == QLatin1String("highlight") || word == QLatin1String("cb")) {
            s.highlight = param.value_or(0);
        } else if (word == QLatin1String("f")) {
            s.font = param.value_or(-1);
        } else if (word == QLatin1String("deff")) {
            m_defaultFont = param.value_or(0);
        } else if (word == QLatin1String("ansicpg")) {
            m_documentCodePage = param.value_or(1252);
        } else if (word == QLatin1String("uc")) {
            s.unicodeSkip = qBound(0, param.value_or(1), 16);
        }
    }

    void controlSymbol(QChar symbol)
    {
        m_skipRemaining = 0;
        switch (symbol.unicode()) {
        case '\\':
        case '{':
        case '}':
            character(symbol, false);
            break;
        case '~':
            character(QChar::Nbsp, false);
            break;
        case '_':
            character(QChar(0x2011), false);
            break;
        case '*':
            flush();
            state().destination = Destination::Skip; // an optional destination we do not know
            break;
        default:
            break; // \- (optional hyphen), \| and the like show nothing
        }
    }

    // A character of the current destination. Characters that stand in for a
    // preceding \uN ("fallbacks") are dropped.
    void character(QChar c, bool mayBeFallback)
    {
        if (mayBeFallback && m_skipRemaining > 0) {
            --m_skipRemaining;
            return;
        }
        switch (state().destination) {
        case Destination::Text:
            if (m_paragraphPending) {
                flush();
                m_cursor.insertBlock();
                m_paragraphPending = false;
            }
            m_text.append(c);
            break;
        case Destination::FontTable:
            if (c == QLatin1Char(';')) {
                commitFont();
            } else {
                m_fontName.append(c);
            }
            break;
        case Destination::ColorTable:
            if (c == QLatin1Char(';')) {
                m_colors.append(m_colorPending.given ? QColor(m_colorPending.red, m_colorPending.green,
                                                              m_colorPending.blue)
                                                     : QColor());
                m_colorPending = Rgb{};
            }
            break;
        case Destination::Skip:
            break;
        }
    }

    // The paragraph mark ends the current paragraph; the next one starts with
    // its first character, so the mark that closes the last paragraph adds no
    // empty paragraph at the end.
    void paragraph()
    {
        if (m_paragraphPending) {
            m_cursor.insertBlock();
        }
        applyAlignment();
        m_paragraphPending = true;
    }

    void applyAlignment()
    {
        QTextBlockFormat format = m_cursor.blockFormat();
        format.setAlignment(m_alignment);
        m_cursor.setBlockFormat(format);
    }

    void fontTableWord(const QString& word, std::optional<int> param)
    {
        if (word == QLatin1String("f")) {
            commitFont();
            m_fontNumber = param.value_or(0);
        } else if (word == QLatin1String("fcharset")) {
            m_fontCodePage = codePageOfCharset(param.value_or(0));
        }
    }

    void commitFont()
    {
        const QString name = m_fontName.trimmed();
        if (m_fontNumber >= 0 && !name.isEmpty()) {
            m_fonts.insert(m_fontNumber, Font{name, m_fontCodePage});
        }
        m_fontName.clear();
        m_fontCodePage = 0;
        m_fontNumber = -1;
    }

    void colorTableWord(const QString& word, std::optional<int> param)
    {
        const int value = qBound(0, param.value_or(0), 255);
        if (word == QLatin1String("red")) {
            m_colorPending.red = value;
        } else if (word == QLatin1String("green")) {
            m_colorPending.green = value;
        } else if (word == QLatin1String("blue")) {
            m_colorPending.blue = value;
        } else {
            return;
        }
        m_colorPending.given = true;
    }

    const Font* currentFont()
    {
        const int number = state().font >= 0 ? state().font : m_defaultFont;
        const auto found = m_fonts.constFind(number);
        return found == m_fonts.cend() ? nullptr : &*found;
    }

    int currentCodePage()
    {
        const Font* font = currentFont();
        return font && font->codePage ? font->codePage : m_documentCodePage;
    }

    QColor tableColor(int index) const
    {
        return index > 0 && index < m_colors.size() ? m_colors.at(index) : QColor();
    }

    QTextCharFormat charFormat()
    {
        const State& s = state();
        QTextCharFormat format;
        format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(s.italic);
        format.setFontUnderline(s.underline);
        format.setFontStrikeOut(s.strike);
        if (s.halfPoints > 0) {
            format.setFontPointSize(s.halfPoints / 2.0);
        }
        if (const QColor color = tableColor(s.color); color.isValid()) {
            format.setForeground(color);
        }
        if (const QColor color = tableColor(s.highlight); color.isValid()) {
            format.setBackground(color);
        }
        if (const Font* font = currentFont()) {
            format.setFontFamilies({font->name});
        }
        return format;
    }

    void flush()
    {
        if (m_text.isEmpty()) {
            return;
        }
        m_cursor.insertText(m_text, charFormat());
        m_text.clear();
    }

    void finish()
    {
        flush();
        if (!m_paragraphPending) {
            applyAlignment(); // a last paragraph without its closing mark
        }
    }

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

// -------------------------------------------------------------------- writer

class RtfWriter {
public:
    explicit RtfWriter(const QTextDocument& document) : m_document(document)
    {
        m_fonts.append(document.defaultFont().family());
        m_colors.append(QColor()); // index 0: automatic
    }

    QString run()
    {
        QString body;
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            body += QLatin1String("\\pard") + alignmentWord(block.blockFormat().alignment()) + QLatin1Char(' ');
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.isValid()) {
                    body += QLatin1Char('{') + formatWords(fragment.charFormat()) + QLatin1Char(' ')
                            + escaped(fragment.text()) + QLatin1Char('}');
                }
            }
            body += QLatin1String("\\par\n");
        }

        QString header = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
        for (qsizetype i = 0; i < m_fonts.size(); ++i) {
            header += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(escaped(m_fonts.at(i)));
        }
        header += QLatin1String("}\n{\\colortbl ;");
        for (qsizetype i = 1; i < m_colors.size(); ++i) {
            const QColor& c = m_colors.at(i);
            header += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        }
        header += QLatin1String("}\n");
        return header + body + QLatin1String("}\n");
    }

private:
    static QString alignmentWord(Qt::Alignment alignment)
    {
        switch (alignment & Qt::AlignHorizontal_Mask) {
        case Qt::AlignHCenter:
            return QStringLiteral("\\qc");
        case Qt::AlignRight:
            return QStringLiteral("\\qr");
        case Qt::AlignJustify:
            return QStringLiteral("\\qj");
        default:
            return {};
        }
    }

    QString formatWords(const QTextCharFormat& format)
    {
        const QStringList families = format.fontFamilies().toStringList();
        QString words = QStringLiteral("\\f%1").arg(fontIndex(families.value(0)));
        if (format.fontPointSize() > 0) {
            words += QStringLiteral("\\fs%1").arg(qRound(format.fontPointSize() * 2));
        }
        if (format.fontWeight() > QFont::Medium) {
            words += QLatin1String("\\b");
        }
        if (format.fontItalic()) {
            words += QLatin1String("\\i");
        }
        if (format.fontUnderline()) {
            words += QLatin1String("\\ul");
        }
        if (format.fontStrikeOut()) {
            words += QLatin1String("\\strike");
        }
        if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush) {
            words += QStringLiteral("\\cf%1").arg(colorIndex(format.foreground().color()));
        }
        if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush) {
            words += QStringLiteral("\\highlight%1").arg(colorIndex(format.background().color()));
        }
        return words;
    }

    qsizetype fontIndex(const QString& family)
    {
        if (family.isEmpty()) {
            return 0;
        }
        const qsizetype index = m_fonts.indexOf(family);
        if (index >= 0) {
            return index;
        }
        m_fonts.append(family);
        return m_fonts.size() - 1;
    }

    qsizetype colorIndex(const QColor& color)
    {
        const QColor rgb = color.toRgb();
        for (qsizetype i = 1; i < m_colors.size(); ++i) {
            if (m_colors.at(i).rgb() == rgb.rgb()) {
                return i;
            }
        }
        m_colors.append(rgb);
        return m_colors.size() - 1;
    }

    static QString escaped(const QString& text)
    {
        QString out;
        out.reserve(text.size());
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            switch (u) {
            case '\\':
            case '{':
            case '}':
                out += QLatin1Char('\\') + c;
                continue;
            case '\t':
                out += QLatin1String("\\tab ");
                continue;
            case 0x2028:
                out += QLatin1String("\\line ");
                continue;
            case 0xA0:
                out += QLatin1String("\\~");
                continue;
            case 0xFFFC:
                continue; // an embedded object RTF of this subset cannot carry
            default:
                break;
            }
            if (u < 0x20) {
                continue;
            }
            if (u < 0x80) {
                out += c;
                continue;
            }
            const int signedUnit = u > 0x7FFF ? int(u) - 65536 : int(u);
            out += QStringLiteral("\\u%1").arg(signedUnit) + fallback(u);
        }
        return out;
    }

    // What a reader without \uN shows: the Western code page's byte when it
    // has the character, otherwise "?".
    static QString fallback(char16_t u)
    {
        static const QHash<char16_t, int> bytes = [] {
            QHash<char16_t, int> map;
            for (int i = 0; i < 128; ++i) {
                if (cp1252[i]) {
                    map.insert(cp1252[i], 0x80 + i);
                }
            }
            return map;
        }();
        const auto found = bytes.constFind(u);
        if (found == bytes.cend()) {
            return QStringLiteral("?");
        }
        return QStringLiteral("\\'%1").arg(*found, 2, 16, QLatin1Char('0'));
    }

    const QTextDocument& m_document;
    QStringList m_fonts;
    QList<QColor> m_colors;
};

} // namespace

bool RtfCodec::isRtf(const QString& text)
{
    return QStringView(text).trimmed().startsWith(QLatin1String("{\\rtf"));
}

void RtfCodec::read(const QString& rtf, QTextDocument& document)
{
    document.clear();
    if (!isRtf(rtf)) {
        document.setPlainText(rtf);
        return;
    }
    RtfReader(rtf, document).run();
}

QString RtfCodec::write(const QTextDocument& document) { return RtfWriter(document).run(); }

QString RtfCodec::toPlainText(const QString& rtf)
{
    QTextDocument document;
    read(rtf, document);
    return document.toPlainText();
}

} // namespace torvel
