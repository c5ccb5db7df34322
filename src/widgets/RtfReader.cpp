#include "RtfReader.h"

#include "RtfCodePages.h"

#include <QStringList>
#include <QTextDocument>

namespace torvel {

namespace {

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

} // namespace

void RtfReader::run()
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
            character(RtfCodePages::decode(token.byte, currentCodePage()), true);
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

void RtfReader::endGroup()
{
    if (state().destination == Destination::FontTable) {
        commitFont(); // an entry closed without its ";"
    }
    if (m_stack.size() > 1) {
        m_stack.removeLast();
    }
}

void RtfReader::controlWord(const QString& word, std::optional<int> param)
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

void RtfReader::controlSymbol(QChar symbol)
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

void RtfReader::character(QChar c, bool mayBeFallback)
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

void RtfReader::paragraph()
{
    if (m_paragraphPending) {
        m_cursor.insertBlock();
    }
    applyAlignment();
    m_paragraphPending = true;
}

void RtfReader::applyAlignment()
{
    QTextBlockFormat format = m_cursor.blockFormat();
    format.setAlignment(m_alignment);
    m_cursor.setBlockFormat(format);
}

void RtfReader::fontTableWord(const QString& word, std::optional<int> param)
{
    if (word == QLatin1String("f")) {
        commitFont();
        m_fontNumber = param.value_or(0);
    } else if (word == QLatin1String("fcharset")) {
        m_fontCodePage = RtfCodePages::ofCharset(param.value_or(0));
    }
}

void RtfReader::commitFont()
{
    const QString name = m_fontName.trimmed();
    if (m_fontNumber >= 0 && !name.isEmpty()) {
        m_fonts.insert(m_fontNumber, Font{name, m_fontCodePage});
    }
    m_fontName.clear();
    m_fontCodePage = 0;
    m_fontNumber = -1;
}

void RtfReader::colorTableWord(const QString& word, std::optional<int> param)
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

const RtfReader::Font* RtfReader::currentFont()
{
    const int number = state().font >= 0 ? state().font : m_defaultFont;
    const auto found = m_fonts.constFind(number);
    return found == m_fonts.cend() ? nullptr : &*found;
}

int RtfReader::currentCodePage()
{
    const Font* font = currentFont();
    return font && font->codePage ? font->codePage : m_documentCodePage;
}

QColor RtfReader::tableColor(int index) const
{
    return index > 0 && index < m_colors.size() ? m_colors.at(index) : QColor();
}

QTextCharFormat RtfReader::charFormat()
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

void RtfReader::flush()
{
    if (m_text.isEmpty()) {
        return;
    }
    m_cursor.insertText(m_text, charFormat());
    m_text.clear();
}

void RtfReader::finish()
{
    flush();
    if (!m_paragraphPending) {
        applyAlignment(); // a last paragraph without its closing mark
    }
}
} // namespace torvel
