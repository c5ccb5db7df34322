/*
 * Translates a GridColumnFilter into an SQL condition text plus a map of named parameters. One
 * Builder per call holds the column expression, the parameter prefix and whether the column is
 * text. Each operand becomes a parameter numbered in the order it is added, so the text and the
 * map are produced together. Blanks and non-blanks are translated for any type, while values and
 * custom filters are translated only for string columns; other types give nullopt.
 */
#include "GridFilterSql.h"

#include <QStringList>
#include <algorithm>

namespace torvel::GridFilterSql {

namespace {
// LIKE patterns for the "begins/ends/contains" operators: the operand's own
// % and _ are literal there, so they are escaped.
QString escapedForLike(const QString& text)
{
    // For example, 50%_off becomes 50\%\_off. The backslash matches the ESCAPE clause that like()
    // adds when escaped is true.
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) {
            escaped += QLatin1Char('\\');
        }
        escaped += c;
    }
    return escaped;
}

class Builder {
public:
    Builder(QString column, QString prefix, bool text)
        : m_column(std::move(column)), m_prefix(std::move(prefix)), m_text(text)
    {
    }

    QString parameter(const QVariant& value)
    {
        // Names are numbered by the parameters added so far: with prefix p, the first two are :p0
        // and :p1.
        const QString name = m_prefix + QString::number(m_parameters.size());
        m_parameters.insert(name, value);
        return QLatin1Char(':') + name;
    }
    QString lower() const { return QStringLiteral("LOWER(") + m_column + QLatin1Char(')'); }
    // Only a text can be blank without being NULL.
    QString blank() const
    {
        // For text, the empty string also counts as blank; other types only test NULL.
        return m_text ? QStringLiteral("(") + m_column + QStringLiteral(" IS NULL OR ") + m_column + QStringLiteral(" = '')")
                      : m_column + QStringLiteral(" IS NULL");
    }
    QString notBlank() const
    {
        return m_text ? QStringLiteral("(") + m_column + QStringLiteral(" IS NOT NULL AND ") + m_column + QStringLiteral(" <> '')")
                      : m_column + QStringLiteral(" IS NOT NULL");
    }

    // The grid never orders a blank value: comparisons leave blanks out, and
    // the negated ones let them in.
    QString compare(const char* op, const QString& operand)
    {
        // Both sides are lowered, so letter case is ignored. With NotEqual the whole part is
        // negated, which lets blanks pass. For Equal on Abc: ((c IS NOT NULL AND c <> '') AND
        // LOWER(c) = LOWER(:p0)) with p0 = Abc.
        return notBlank() + QStringLiteral(" AND ") + lower() + QLatin1Char(' ') + QLatin1String(op)
               + QStringLiteral(" LOWER(") + parameter(operand) + QLatin1Char(')');
    }
    QString like(const QString& pattern, bool escaped)
    {
        // COALESCE turns NULL into ''. A NULL value then takes part in LIKE and NOT LIKE like an
        // empty string, instead of making the result NULL.
        return QStringLiteral("COALESCE(") + lower() + QStringLiteral(", '') LIKE LOWER(") + parameter(pattern)
               + QLatin1Char(')') + (escaped ? QStringLiteral(" ESCAPE '\\'") : QString());
    }

    std::optional<QString> condition(const GridFilterCondition& condition)
    {
        const QString& operand = condition.operand;
        switch (condition.op) {
        case GridFilterOperator::Equal: return QLatin1Char('(') + compare("=", operand) + QLatin1Char(')');
        case GridFilterOperator::NotEqual: return QStringLiteral("NOT (") + compare("=", operand) + QLatin1Char(')');
        case GridFilterOperator::Less: return QLatin1Char('(') + compare("<", operand) + QLatin1Char(')');
        case GridFilterOperator::LessEqual: return QLatin1Char('(') + compare("<=", operand) + QLatin1Char(')');
        case GridFilterOperator::Greater: return QLatin1Char('(') + compare(">", operand) + QLatin1Char(')');
        case GridFilterOperator::GreaterEqual: return QLatin1Char('(') + compare(">=", operand) + QLatin1Char(')');
        // Like and NotLike pass the user's pattern unescaped, so its % and _ act as wildcards.
        case GridFilterOperator::Like: return like(operand, false);
        case GridFilterOperator::NotLike: return QStringLiteral("NOT ") + like(operand, false);
        case GridFilterOperator::BeginsWith: return like(escapedForLike(operand) + QLatin1Char('%'), true);
        case GridFilterOperator::DoesNotBeginWith:
            return QStringLiteral("NOT ") + like(escapedForLike(operand) + QLatin1Char('%'), true);
        case GridFilterOperator::EndsWith: return like(QLatin1Char('%') + escapedForLike(operand), true);
        case GridFilterOperator::DoesNotEndWith:
            return QStringLiteral("NOT ") + like(QLatin1Char('%') + escapedForLike(operand), true);
        case GridFilterOperator::Contains:
            return like(QLatin1Char('%') + escapedForLike(operand) + QLatin1Char('%'), true);
        case GridFilterOperator::DoesNotContain:
            return QStringLiteral("NOT ") + like(QLatin1Char('%') + escapedForLike(operand) + QLatin1Char('%'), true);
        case GridFilterOperator::IsBlank: return blank();
        case GridFilterOperator::IsNotBlank: return notBlank();
        }
        // Reached only for an operator value outside the listed enumerators.
        return std::nullopt;
    }

    std::optional<QString> values(const QSet<QString>& texts)
    {
        // Sorting fixes the text and parameter numbering for a given set, whatever the QSet order.
        QStringList sorted(texts.begin(), texts.end());
        std::sort(sorted.begin(), sorted.end());
        QStringList alternatives;
        QStringList placeholders;
        for (const QString& text : sorted) {
            // An empty text stands for the blank entry and becomes the blank() alternative instead
            // of an IN parameter.
            if (text.isEmpty()) {
                alternatives << blank();
            } else {
                placeholders << parameter(text);
            }
        }
        if (!placeholders.isEmpty()) {
            alternatives << m_column + QStringLiteral(" IN (") + placeholders.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        // For {"", "b", "a"} the result is ((c IS NULL OR c = '') OR c IN (:p0, :p1)) with p0 = a
        // and p1 = b. An empty set gives 1 = 0, which matches no row.
        return alternatives.isEmpty() ? QStringLiteral("1 = 0") : QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }

    QVariantMap parameters() const { return m_parameters; }

private:
    QString m_column;
    QString m_prefix;
    bool m_text;
    QVariantMap m_parameters;
};
} // namespace

std::optional<Condition> condition(const GridColumnFilter& filter, const QString& column, FieldType type,
                                   const QString& prefix)
{
    // Only FieldType::String counts as text; it picks the blank tests with ''.
    Builder builder(column, prefix, type == FieldType::String);
    std::optional<QString> text;
    switch (filter.kind()) {
    case GridColumnFilter::Kind::Blanks:
        text = builder.blank();
        break;
    case GridColumnFilter::Kind::NonBlanks:
        text = builder.notBlank();
        break;
    case GridColumnFilter::Kind::Values:
        // Values and custom filters on non-text columns give nullopt, which leaves the filtering
        // to the grid.
        if (type != FieldType::String) {
            return std::nullopt;
        }
        text = builder.values(filter.valueTexts());
        break;
    case GridColumnFilter::Kind::Custom: {
        if (type != FieldType::String) {
            return std::nullopt;
        }
        const auto first = builder.condition(filter.first());
        // If either condition cannot be translated, the whole filter gives nullopt rather than
        // half a condition.
        if (!first) {
            return std::nullopt;
        }
        text = *first;
        if (filter.second()) {
            const auto second = builder.condition(*filter.second());
            if (!second) {
                return std::nullopt;
            }
            // Each side is bracketed, for example ((A) OR (B)), so the AND/OR never binds into a
            // side's own NOT or AND.
            text = QLatin1Char('(') + *text + (filter.joinsWithOr() ? QStringLiteral(") OR (") : QStringLiteral(") AND ("))
                   + *second + QLatin1Char(')');
        }
        break;
    }
    }
    // Each listed kind has assigned text before reaching this line, and the parameters are those
    // added along the way.
    return Condition{*text, builder.parameters()};
}

} // namespace torvel::GridFilterSql
