#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>

class QTextDocument;

namespace torvel {

// Writes a document as RTF: one \pard per block, one group per fragment,
// every character beyond ASCII as \uN with a Western code-page fallback.
class RtfWriter {
public:
    explicit RtfWriter(const QTextDocument& document);
    QString run();

private:
    static QString alignmentWord(Qt::Alignment alignment);
    QString formatWords(const QTextCharFormat& format);
    qsizetype fontIndex(const QString& family);
    qsizetype colorIndex(const QColor& color);
    static QString escaped(const QString& text);

    // What a reader without \uN shows: the Western code page's byte when it
    // has the character, otherwise "?".
    static QString fallback(char16_t u);

    const QTextDocument& m_document;
    QStringList m_fonts;
    QList<QColor> m_colors;
};

} // namespace torvel
