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
        qsizetype position = 0;     // where the token starts in the text
    };

    explicit RtfTokenizer(const QString& text) : m_text(text) {}

    Token next();

    // \binN: N raw bytes follow.
    QStringView takeRaw(int count);

    // Where the next token starts; with a token's position, the text between.
    qsizetype position() const { return m_pos; }
    QStringView text(qsizetype from, qsizetype to) const { return QStringView(m_text).mid(from, to - from); }

private:
    Token scan();
    Token control();
    Token word();
    Token hexByte();
    static bool isAsciiLetter(QChar c);
    static int hexValue(QChar c);

    const QString& m_text;
    qsizetype m_pos = 0;
    qsizetype m_tokenStart = 0;
};

} // namespace torvel
