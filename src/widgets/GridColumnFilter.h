#pragma once

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QVariant>
#include <optional>

namespace torvel {

enum class GridFilterOperator {
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Like,
    NotLike,
    BeginsWith,
    DoesNotBeginWith,
    EndsWith,
    DoesNotEndWith,
    Contains,
    DoesNotContain,
    IsBlank,
    IsNotBlank,
};

// One comparison of a custom filter. The operand is typed text: compared as a
// number with numbers, as a date with dates (short date format or ISO), and
// as text (letter case ignored) otherwise. "like" takes % for any series of
// characters and _ for a single one.
struct GridFilterCondition {
    GridFilterOperator op = GridFilterOperator::Equal;
    QString operand;

    bool accepts(const QVariant& value, const QString& text) const;
    bool operandIsValidFor(const QVariant& sample) const;
    static QString operatorTextKey(GridFilterOperator op);
    static bool needsOperand(GridFilterOperator op);

    // The compiled "like" pattern, kept so a filter over many rows compiles it once.
    mutable QRegularExpression likeExpression = {};
    mutable QString likePattern = {};
};

// The filter of one grid column: a list of values, blanks, non-blanks, or a
// custom condition (one or two comparisons joined by AND or OR).
class GridColumnFilter {
public:
    enum class Kind { Values, Blanks, NonBlanks, Custom };

    static GridColumnFilter values(const QSet<QString>& texts);
    static GridColumnFilter blanks();
    static GridColumnFilter nonBlanks();
    static GridColumnFilter custom(const GridFilterCondition& first,
                                   const std::optional<GridFilterCondition>& second = {}, bool joinWithOr = false);

    Kind kind() const { return m_kind; }
    const QSet<QString>& valueTexts() const { return m_values; }
    const GridFilterCondition& first() const { return m_first; }
    const std::optional<GridFilterCondition>& second() const { return m_second; }
    bool joinsWithOr() const { return m_or; }

    // value: the raw value; text: the value as the grid shows it.
    bool accepts(const QVariant& value, const QString& text) const;

private:
    Kind m_kind = Kind::Values;
    QSet<QString> m_values;
    GridFilterCondition m_first;
    std::optional<GridFilterCondition> m_second;
    bool m_or = false;
};

} // namespace torvel
