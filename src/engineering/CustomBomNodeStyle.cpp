/*
 * Supplies the fixed name lists for node shapes, text alignments and image alignments, and
 * converts a node's fill colour between its stored integer and a QColor. Each list is a
 * function-local static, built on the first call and returned by reference after that.
 */
#include "CustomBomNodeStyle.h"

namespace torvel::CustomBomNodeStyle {

const QStringList& shapes()
{
    static const QStringList names = {QStringLiteral("Rectangle"), QStringLiteral("Round Rect"),
                                      QStringLiteral("Ellipse"), QStringLiteral("Diamond")};
    return names;
}

const QStringList& textAlignments()
{
    static const QStringList names = {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")};
    return names;
}

const QStringList& imageAlignments()
{
    static const QStringList names = {
        QStringLiteral("None"),         QStringLiteral("Left-Top"),      QStringLiteral("Left-Center"),
        QStringLiteral("Left-Bottom"),  QStringLiteral("Right-Top"),     QStringLiteral("Right-Center"),
        QStringLiteral("Right-Bottom"), QStringLiteral("Top-Left"),      QStringLiteral("Top-Center"),
        QStringLiteral("Top-Right"),    QStringLiteral("Bottom-Left"),   QStringLiteral("Bottom-Center"),
        QStringLiteral("Bottom-Right")};
    return names;
}

QColor colorOf(const QVariant& stored)
{
    bool ok = false;
    const qint64 value = stored.toLongLong(&ok);
    // A NULL or non-numeric value yields an invalid QColor, which storedColor turns back into
    // NULL.
    if (stored.isNull() || !ok) {
        return {};
    }
    // Example: stored 0x804020 gives red 0x20, green 0x40, blue 0x80; bits above the third byte
    // are dropped.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QVariant storedColor(const QColor& color)
{
    if (!color.isValid()) {
        return {};
    }
    return qint32(color.red() | (color.green() << 8) | (color.blue() << 16));
}

} // namespace torvel::CustomBomNodeStyle
