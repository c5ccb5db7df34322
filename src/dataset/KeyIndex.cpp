/*
 * Maps one field's values to the index of the first row holding them, hashing each value through a
 * canonical text so integer, floating and boolean forms of one number meet. build refills the
 * whole hash from a row list, so the index has to be rebuilt after the rows change; find answers
 * -1 for a null or unknown value.
 */
#include "KeyIndex.h"

#include <QDateTime>
#include <cmath>

namespace torvel {

QString KeyIndex::keyText(const QVariant& value)
{
    if (value.isNull()) {
        return {};
    }
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // Integral doubles below 9e15 are written as integers, so 42.0 hashes as "42" and finds an
        // INTEGER key 42; others use 17 significant digits, which keep distinct doubles apart.
        if (std::trunc(number) == number && std::abs(number) < 9.0e15) {
            return QString::number(static_cast<qint64>(number));
        }
        return QString::number(number, 'g', 17);
    }
    case QMetaType::Bool:
        // Written as 1 and 0, so true finds an integer key 1.
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODateWithMs);
    default:
        return value.toString();
    }
}

void KeyIndex::build(const std::vector<CursorRow>& rows, int field)
{
    // Walk from the end so the first row of a duplicated key wins.
    m_rows.clear();
    m_rows.reserve(static_cast<qsizetype>(rows.size()));
    for (int row = static_cast<int>(rows.size()) - 1; row >= 0; --row) {
        const QString key = keyText(rows[static_cast<size_t>(row)].values.at(field));
        // Null values are left out, so a row without a value can never be found.
        if (!key.isNull()) {
            m_rows.insert(key, row);
        }
    }
}

int KeyIndex::find(const QVariant& value) const
{
    const QString key = keyText(value);
    if (key.isNull()) {
        return -1;
    }
    return m_rows.value(key, -1);
}

} // namespace torvel
