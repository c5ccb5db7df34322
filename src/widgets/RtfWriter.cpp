#include "RtfWriter.h"

#include "RtfCodePages.h"

#include <QTextBlock>
#include <QTextDocument>

namespace torvel {

RtfWriter::RtfWriter(const QTextDocument& document) : m_document(document)
{
    m_fonts.append(document.defaultFont().family());
    m_colors.append(QColor()); // index 0: automatic
}

QString RtfWriter::run()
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

QString RtfWriter::alignmentWord(Qt::Alignment alignment)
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

QString RtfWriter::formatWords(const QTextCharFormat& format)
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

qsizetype RtfWriter::fontIndex(const QString& family)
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

qsizetype RtfWriter::colorIndex(const QColor& color)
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

QString RtfWriter::escaped(const QString& text)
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

QString RtfWriter::fallback(char16_t u)
{
    const int byte = RtfCodePages::westernByte(u);
    if (byte < 0) {
        return QStringLiteral("?");
    }
    return QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'));
}

} // namespace torvel
