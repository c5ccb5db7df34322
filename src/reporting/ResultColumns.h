#pragma once

#include "dataset/FieldDef.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

namespace torvel {

class Query;

// The columns of an open query under their plain names. SQLite names a
// column of a parenthesised join that shares its name with another column of
// that join "Name:1"; the statements mean "Name". Values are read by position
// and typed where a type is declared (date-times come as text from SQLite).
class ResultColumns {
public:
    explicit ResultColumns(const Query& query);

    static QString plainName(const QString& name);
    const QStringList& names() const { return m_names; }
    int indexOf(QStringView name) const;   // letter case ignored; -1 when absent
    void declareType(const QString& name, FieldType type);

    // The current row of the query, one value per column.
    QVariantList row(const Query& query) const;

private:
    QStringList m_names;
    QHash<int, FieldType> m_types;   // by column index
};

} // namespace torvel
