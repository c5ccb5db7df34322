#pragma once

#include <QString>

#include <optional>

namespace torvel {

// Cuts RTF text into groups, control words and symbols, \'hh bytes and
// literal characters. The text must outlive the tokenizer.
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

    Token next();

    // \binN: N raw bytes follow.
    void skipRaw(int count) { m_pos = qMin(m_text.size(), m_pos + qMax(0, count)); }

private:
    Token control();
    Token word();
    Token hexByte();
    static bool isAsciiLetter(QChar c);
    static int hexValue(QChar c);

    const QString& m_text;
    qsizetype m_pos = 0;
};

} // namespace torvel
