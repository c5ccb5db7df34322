/*
 * Converts incoming values to the type a field holds, throwing DatabaseError naming the value and
 * field when that fails. normalize dispatches on the field type to the helpers above it, turning
 * empty text into null for strings, numbers and dates and empty bytes into null for blobs.
 * fromDatabase leaves each non-null raw value to the dialect, and same treats null as equal only
 * to null.
 */
#include "FieldValues.h"

#include "DatabaseError.h"
#include "SqlDialect.h"

#include <QDateTime>
#include <QLocale>
#include <limits>

namespace torvel::FieldValues {

namespace {
[[noreturn]] void refuse(const QVariant& value, const FieldDef& def)
{
    throw DatabaseError(QStringLiteral("'%1' is not a valid value for field '%2'.").arg(value.toString(), def.name));
}

bool isText(const QVariant& value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

double toNumber(const QVariant& value, const FieldDef& def)
{
    bool ok = false;
    double number = 0;
    if (isText(value)) {
        const QString text = value.toString().trimmed();
        // The C locale goes first so "1.5" parses whatever the user's locale is; the user's locale
        // is tried second so a comma decimal such as "1,5" is still accepted where that locale
        // uses it.
        number = QLocale::c().toDouble(text, &ok);
        if (!ok) {
            number = QLocale().toDouble(text, &ok);
        }
    } else {
        // Non-text values use QVariant's own conversion, which clears ok for types that have no
        // number form.
        number = value.toDouble(&ok);
    }
    if (!ok) {
        refuse(value, def);
    }
    return number;
}

QVariant toInteger(const QVariant& value, const FieldDef& def)
{
    const double number = toNumber(value, def);
    const double low = def.type == FieldType::SmallInt ? std::numeric_limits<qint16>::min()
                                                        : std::numeric_limits<qint32>::min();
    const double high = def.type == FieldType::SmallInt ? std::numeric_limits<qint16>::max()
                                                         : std::numeric_limits<qint32>::max();
    // Fractions and out-of-range values are refused: 3.0 gives 3, 3.5 fails because its qint64
    // cast is 3, and 40000 fails for SmallInt since it is above 32767.
    if (number != static_cast<double>(static_cast<qint64>(number)) || number < low || number > high) {
        refuse(value, def);
    }
    return static_cast<int>(number);
}

QVariant toDateTime(const QVariant& value, const FieldDef& def)
{
    const int id = value.metaType().id();
    if (id == QMetaType::QDateTime) {
        return value;
    }
    if (id == QMetaType::QDate) {
        // A date alone becomes the start of that day in local time.
        return value.toDate().startOfDay();
    }
    if (isText(value)) {
        const QString text = value.toString().trimmed();
        // Formats go from most to least precise, and each must match the whole text, so text with
        // seconds fails the minute format and a date with no time falls through to the last one.
        for (const QString& format : {QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                      QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd")}) {
            const QDateTime parsed = QDateTime::fromString(text, format);
            if (parsed.isValid()) {
                return parsed;
            }
        }
        // The ISO fallback takes a 'T' separator and a time-zone suffix that the fixed formats
        // reject.
        const QDateTime iso = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (iso.isValid()) {
            return iso;
        }
    }
    // refuse never returns, so this function needs no return after it.
    refuse(value, def);
}
// A text as the backends can store it, at most `limit` characters long
// (limit 0: no limit). varchar(n) counts characters, not UTF-16 units, so a
// character outside the Basic Multilingual Plane counts once and is never
// split; a lone half of a surrogate pair (an editor's cut) is dropped, since
// it has no UTF-8 form and would be stored as garbage.
QString storableText(const QString& text, int limit)
{
    QString result;
    result.reserve(text.size());
    int characters = 0;
    // The loop stops once limit characters are taken: with limit 3, the text a, b, a surrogate
    // pair, c gives a, b and the whole pair, because the pair counts once.
    for (qsizetype i = 0; i < text.size() && (limit <= 0 || characters < limit); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += unit;
            result += text.at(++i);
        } else if (unit.isSurrogate()) {
            continue;
        } else {
            result += unit;
        }
        ++characters;
    }
    return result;
}
} // namespace

QVariant normalize(const QVariant& value, const FieldDef& def)
{
    if (value.isNull()) {
        return {};
    }
    switch (def.type) {
    case FieldType::String:
    case FieldType::Memo: {
        // Memo passes 0, so its text is never cut.
        const QString text = storableText(value.toString(), def.type == FieldType::String ? def.size : 0);
        if (text.isEmpty()) {
            return {};
        }
        return text;
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
        if (isText(value) && value.toString().trimmed().isEmpty()) {
            return {};
        }
        return toInteger(value, def);
    case FieldType::Float:
        if (isText(value) && value.toString().trimmed().isEmpty()) {
            return {};
        }
        return toNumber(value, def);
    case FieldType::DateTime:
        if (isText(value) && value.toString().trimmed().isEmpty()) {
            return {};
        }
        return toDateTime(value, def);
    case FieldType::Boolean:
        // A Boolean is never null for a non-null value; empty text, "0" and "false" become false.
        return value.toBool();
    case FieldType::Blob: {
        const QByteArray bytes = value.toByteArray();
        return bytes.isEmpty() ? QVariant() : QVariant(bytes);
    }
    }
    // Reached only for a type value outside the enum; the value is returned unchanged.
    return value;
}

QVariant fromDatabase(const SqlDialect& dialect, const QVariant& raw, const FieldDef& def)
{
    if (raw.isNull()) {
        return {};
    }
    return dialect.fromDatabase(raw, def.type);
}

bool same(const QVariant& a, const QVariant& b)
{
    // Two nulls are equal and a null never equals a non-null; only then does QVariant equality
    // decide.
    if (a.isNull() || b.isNull()) {
        return a.isNull() == b.isNull();
    }
    return a == b;
}

} // namespace torvel::FieldValues
