/*
 * Reads RTF text one token at a time from m_pos. next calls scan, which skips line ends, returns
 * braces and literal characters, and hands a backslash to control. control sends letters to word
 * and \' to hexByte, turns an escaped line end into par, and returns anything else as a symbol.
 * m_tokenStart marks where the current token begins. takeRaw moves m_pos past raw data without
 * cutting it into tokens.
 */
#include "RtfTokenizer.h"

namespace torvel {

RtfTokenizer::Token RtfTokenizer::next()
{
    Token result = scan();
    // The position is set here rather than in scan because hexByte may scan again, and the later
    // scan's start is the one that belongs to the returned token.
    result.position = m_tokenStart;
    return result;
}

QStringView RtfTokenizer::takeRaw(int count)
{
    const qsizetype start = m_pos;
    // A negative count takes nothing, and a count past the end stops at the end, so the view can
    // be shorter than asked.
    m_pos = qMin(m_text.size(), m_pos + qMax(0, count));
    return QStringView(m_text).mid(start, m_pos - start);
}

RtfTokenizer::Token RtfTokenizer::scan()
{
    // When the text is used up, the End token is positioned at the end.
    m_tokenStart = m_pos;
    while (m_pos < m_text.size()) {
        m_tokenStart = m_pos;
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

RtfTokenizer::Token RtfTokenizer::control()
{
    if (m_pos >= m_text.size()) {
        // A backslash that ends the text yields End.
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

RtfTokenizer::Token RtfTokenizer::word()
{
    Token token{Kind::Word};
    const qsizetype start = m_pos;
    // Names stop after 32 letters. Any letters after that are read as literal characters.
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
    // Only ASCII digits count. Digits past the tenth are consumed but ignored: \fs123456789012
    // reads 1234567890 and is clamped to 2147483647.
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
    // Only one space is taken, so a second space is text.
    if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(' ')) {
        ++m_pos; // the delimiter belongs to the control word
    }
    return token;
}

RtfTokenizer::Token RtfTokenizer::hexByte()
{
    int value = 0;
    for (int i = 0; i < 2; ++i) {
        const int digit = m_pos < m_text.size() ? hexValue(m_text.at(m_pos)) : -1;
        if (digit < 0) {
            // The broken escape is dropped together with any valid first digit, and the next
            // character is read normally: "\'4z" yields z.
            return scan(); // a broken escape is dropped
        }
        value = value * 16 + digit;
        ++m_pos;
    }
    Token token{Kind::HexByte};
    token.byte = value;
    return token;
}

bool RtfTokenizer::isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

int RtfTokenizer::hexValue(QChar c)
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
} // namespace torvel
