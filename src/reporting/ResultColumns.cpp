/*
 * Reads an open query's columns under their plain names and returns its current row by position.
 * Only the columns given a type are converted from their database form, through the connection's
 * SQL dialect.
 */
#include "ResultColumns.h"

#include "dataset/Query.h"
#include "dataset/SqlDialect.h"

#include <QRegularExpression>

namespace torvel {

ResultColumns::ResultColumns(const Query& query)
{
    for (const QString& name : query.columnNames()) {
        m_names << plainName(name);
    }
}

QString ResultColumns::plainName(const QString& name)
{
    // Only a trailing colon and digits are stripped: "Name:1" becomes "Name", while "Name:1a" and
    // "A:B" stay whole.
    static const QRegularExpression suffix(QStringLiteral(":\\d+$"));
    QString plain = name;
    plain.remove(suffix);
    return plain;
}

int ResultColumns::indexOf(QStringView name) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        // If two columns share a plain name, only the first is ever found.
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

void ResultColumns::declareType(const QString& name, FieldType type)
{
    const int index = indexOf(name);
    // An unknown name is ignored, and declaring a column again replaces its type.
    if (index >= 0) {
        m_types.insert(index, type);
    }
}

QVariantList ResultColumns::row(const Query& query) const
{
    QVariantList values;
    values.reserve(m_names.size());
    const SqlDialect& dialect = query.connection().dialect();
    for (int i = 0; i < m_names.size(); ++i) {
        const QVariant raw = query.value(i);
        const auto type = m_types.constFind(i);
        // NULL values are passed through unconverted, as are columns with no declared type.
        values << (type == m_types.constEnd() || raw.isNull() ? raw : dialect.fromDatabase(raw, *type));
    }
    return values;
}

} // namespace torvel
