#pragma once

#include <QString>
#include <QVariant>

namespace torvel {

// How the grid and the data-aware labels write a value as text: dates in the
// short format of the workstation, numbers without group separators, booleans
// with the grid's True/False texts, NULL as the empty text.
class GridValueFormat {
public:
    static QString text(const QVariant& value);
    // The same with a field's display format: a number pattern of '#', '0',
    // ',' (thousands) and '.' (decimals), literal text around it kept.
    static QString text(const QVariant& value, const QString& displayFormat);
    static bool isBlank(const QVariant& value);
    static bool isNumeric(const QVariant& value);
    static bool isDateTime(const QVariant& value);
};

} // namespace torvel
