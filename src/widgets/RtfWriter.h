#pragma once

#include "RtfListWriter.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>

class QTextBlock;
class QTextBlockFormat;
class QTextDocument;
class QTextFrame;
class QTextTable;
class QTextTableCell;

namespace torvel {

// Writes a document as RTF: one \pard per paragraph with its alignment,
// indents, spacing and list, one group per fragment, tables as rows of
// cells, pictures as \pict groups, every character beyond ASCII as \uN with
// a Western code-page fallback.
class RtfWriter {
public:
    explicit RtfWriter(const QTextDocument& document);
    QString run();

private:
    QString frame(const QTextFrame& frame);
    QString table(const QTextTable& table);
    QString paragraph(const QTextBlock& block, bool inTable, QLatin1String mark);
    QString paragraphWords(const QTextBlock& block);
    QString fragments(const QTextBlock& block);
    QString listNumberText(const QTextBlock& block);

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
    RtfListWriter m_lists;
};

} // namespace torvel
