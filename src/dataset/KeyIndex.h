#pragma once

#include "CursorRow.h"

#include <QHash>
#include <QString>
#include <vector>

namespace torvel {

// A hash from one field's value to the first row holding it, so lookups and
// key searches in held rows cost O(1). Numbers compare by value whatever
// their integer or floating type (a SMALLINT code finds an INTEGER key).
class KeyIndex {
public:
    // The text a value is hashed by; null for a null value.
    static QString keyText(const QVariant& value);

    void build(const std::vector<CursorRow>& rows, int field);
    int find(const QVariant& value) const;   // -1 when no row holds it

private:
    QHash<QString, int> m_rows;
};

} // namespace torvel
