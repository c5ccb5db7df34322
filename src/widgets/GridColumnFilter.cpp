/*
 * Decides whether one grid value passes a column filter. GridColumnFilter chooses by kind: the
 * value-list and blank tests look only at the shown text, while a custom filter asks one or two
 * GridFilterCondition objects and joins their answers with AND or OR. A condition orders the value
 * as a number, as a date or as text ignoring letter case, depending on the raw value's type and on
 * whether the operand parses. "like" patterns are turned into an anchored regular expression that
 * each condition keeps between calls.
 */
#include "GridColumnFilter.h"

#include "GridTexts.h"
#include "GridValueFormat.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace torvel {

namespace {

std::optional<double> parseNumber(const QString& text)
{
    bool ok = false;
    // Spaces around the text are ignored. The user's locale is tried first and the C locale
    // second, so a number written with a dot as its decimal point still parses when the locale's
    // own format rejects it.
    double number = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok) {
        number = QLocale::c().toDouble(text.trimmed(), &ok);
    }
    return ok ? std::optional<double>(number) : std::nullopt;
}

// Tried in order: locale short date-time, locale short date, ISO date-time, ISO date; the first
// valid result wins, and a date alone stands for the start of its day.
std::optional<QDateTime> parseDateTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QLocale locale;
    const QDateTime withTime = locale.toDateTime(trimmed, QLocale::ShortFormat);
    if (withTime.isValid()) {
        return withTime;
    }
    const QDate date = locale.toDate(trimmed, QLocale::ShortFormat);
    if (date.isValid()) {
        return date.startOfDay();
    }
    const QDateTime iso = QDateTime::fromString(trimmed, Qt::ISODate);
    if (iso.isValid()) {
        return iso;
    }
    const QDate isoDate = QDate::fromString(trimmed, Qt::ISODate);
    return isoDate.isValid() ? std::optional<QDateTime>(isoDate.startOfDay()) : std::nullopt;
}

// -1, 0 or 1; nullopt when the two cannot be ordered (a blank value).
std::optional<int> compareWith(const QVariant& value, const QString& text, const QString& operand)
{
    // A blank value never orders, so Equal and the four ordering operators reject it while
    // NotEqual accepts it.
    if (GridValueFormat::isBlank(value)) {
        return std::nullopt;
    }
    // A numeric value whose operand does not parse falls through to the date test and then to
    // text. Example: value 12 shown as "12" against operand "abc" compares the texts and gives -1.
    if (GridValueFormat::isNumeric(value)) {
        if (const auto number = parseNumber(operand)) {
            const double left = value.toDouble();
            return left < *number ? -1 : (left > *number ? 1 : 0);
        }
    }
    if (GridValueFormat::isDateTime(value)) {
        if (const auto moment = parseDateTime(operand)) {
            // A QDate value is taken at the start of its day, the same way parseDateTime treats a
            // date-only operand.
            const QDateTime left = value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
            return left < *moment ? -1 : (left > *moment ? 1 : 0);
        }
    }
    // QString::compare returns any negative or positive number; this folds it to -1, 0 or 1.
    const int result = QString::compare(text, operand, Qt::CaseInsensitive);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// Example: "a_c%" becomes the anchored pattern "a.c.*", which matches "abc" and "ABCDEF" but not
// "xabc". Every other character is escaped, so regex symbols in the operand match literally, and %
// and _ also cover line breaks.
QRegularExpression likeToRegex(const QString& pattern)
{
    QString expression;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('%')) {
            expression += QStringLiteral(".*");
        } else if (c == QLatin1Char('_')) {
            expression += QLatin1Char('.');
        } else {
            expression += QRegularExpression::escape(QString(c));
        }
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

bool GridFilterCondition::needsOperand(GridFilterOperator op)
{
    // Only the two blank tests take no operand.
    return op != GridFilterOperator::IsBlank && op != GridFilterOperator::IsNotBlank;
}

QString GridFilterCondition::operatorTextKey(GridFilterOperator op)
{
    switch (op) {
    case GridFilterOperator::Equal: return GridTextKey::OperatorEqual;
    case GridFilterOperator::NotEqual: return GridTextKey::OperatorNotEqual;
    case GridFilterOperator::Less: return GridTextKey::OperatorLess;
    case GridFilterOperator::LessEqual: return GridTextKey::OperatorLessEqual;
    case GridFilterOperator::Greater: return GridTextKey::OperatorGreater;
    case GridFilterOperator::GreaterEqual: return GridTextKey::OperatorGreaterEqual;
    case GridFilterOperator::Like: return GridTextKey::OperatorLike;
    case GridFilterOperator::NotLike: return GridTextKey::OperatorNotLike;
    case GridFilterOperator::BeginsWith: return GridTextKey::OperatorBeginsWith;
    case GridFilterOperator::DoesNotBeginWith: return GridTextKey::OperatorDoesNotBeginWith;
    case GridFilterOperator::EndsWith: return GridTextKey::OperatorEndsWith;
    case GridFilterOperator::DoesNotEndWith: return GridTextKey::OperatorDoesNotEndWith;
    case GridFilterOperator::Contains: return GridTextKey::OperatorContains;
    case GridFilterOperator::DoesNotContain: return GridTextKey::OperatorDoesNotContain;
    case GridFilterOperator::IsBlank: return GridTextKey::OperatorIsNull;
    case GridFilterOperator::IsNotBlank: return GridTextKey::OperatorIsNotNull;
    }
    // Reached only for a value outside the enum; gives an empty key.
    return {};
}

bool GridFilterCondition::operandIsValidFor(const QVariant& sample) const
{
    // Only the ordering operators check the operand. Against a numeric sample it must parse as a
    // number and against a date sample as a date; any other operator or sample accepts any text,
    // since the comparison then falls back to text.
    switch (op) {
    case GridFilterOperator::Less:
    case GridFilterOperator::LessEqual:
    case GridFilterOperator::Greater:
    case GridFilterOperator::GreaterEqual:
        if (GridValueFormat::isNumeric(sample)) {
            return parseNumber(operand).has_value();
        }
        if (GridValueFormat::isDateTime(sample)) {
            return parseDateTime(operand).has_value();
        }
        return true;
    default:
        return true;
    }
}

bool GridFilterCondition::accepts(const QVariant& value, const QString& text) const
{
    const auto matchesLike = [this](const QString& candidate, const QString& pattern) {
        // The expression is rebuilt on first use, when the default one is still empty, and
        // whenever the operand differs from the pattern it was built from.
        if (likePattern != pattern || !likeExpression.isValid() || likeExpression.pattern().isEmpty()) {
            likeExpression = likeToRegex(pattern);
            likePattern = pattern;
        }
        return likeExpression.match(candidate).hasMatch();
    };
    // Evaluated only by the cases that need an ordering.
    const auto order = [&] { return compareWith(value, text, operand); };
    switch (op) {
    case GridFilterOperator::Equal: {
        const auto result = order();
        return result && *result == 0;
    }
    case GridFilterOperator::NotEqual: {
        const auto result = order();
        // The exact complement of Equal, so blank values pass it.
        return !result || *result != 0;
    }
    case GridFilterOperator::Less: {
        const auto result = order();
        return result && *result < 0;
    }
    case GridFilterOperator::LessEqual: {
        const auto result = order();
        return result && *result <= 0;
    }
    case GridFilterOperator::Greater: {
        const auto result = order();
        return result && *result > 0;
    }
    case GridFilterOperator::GreaterEqual: {
        const auto result = order();
        return result && *result >= 0;
    }
    case GridFilterOperator::Like: return matchesLike(text, operand);
    case GridFilterOperator::NotLike: return !matchesLike(text, operand);
    // The prefix, suffix and contains tests use only the shown text, ignoring letter case; an
    // empty operand matches every text.
    case GridFilterOperator::BeginsWith: return text.startsWith(operand, Qt::CaseInsensitive);
    case GridFilterOperator::DoesNotBeginWith: return !text.startsWith(operand, Qt::CaseInsensitive);
    case GridFilterOperator::EndsWith: return text.endsWith(operand, Qt::CaseInsensitive);
    case GridFilterOperator::DoesNotEndWith: return !text.endsWith(operand, Qt::CaseInsensitive);
    case GridFilterOperator::Contains: return text.contains(operand, Qt::CaseInsensitive);
    case GridFilterOperator::DoesNotContain: return !text.contains(operand, Qt::CaseInsensitive);
    // A value counts as blank when either the raw value is blank or its shown text is empty;
    // IsNotBlank needs both to be non-blank.
    case GridFilterOperator::IsBlank: return GridValueFormat::isBlank(value) || text.isEmpty();
    case GridFilterOperator::IsNotBlank: return !GridValueFormat::isBlank(value) && !text.isEmpty();
    }
    // Reached only for an operator outside the enum; such a value passes.
    return true;
}

GridColumnFilter GridColumnFilter::values(const QSet<QString>& texts)
{
    GridColumnFilter filter;
    filter.m_kind = Kind::Values;
    filter.m_values = texts;
    return filter;
}

GridColumnFilter GridColumnFilter::blanks()
{
    GridColumnFilter filter;
    filter.m_kind = Kind::Blanks;
    return filter;
}

GridColumnFilter GridColumnFilter::nonBlanks()
{
    GridColumnFilter filter;
    filter.m_kind = Kind::NonBlanks;
    return filter;
}

GridColumnFilter GridColumnFilter::custom(const GridFilterCondition& first, const std::optional<GridFilterCondition>& second,
                                          bool joinWithOr)
{
    GridColumnFilter filter;
    filter.m_kind = Kind::Custom;
    filter.m_first = first;
    filter.m_second = second;
    filter.m_or = joinWithOr;
    return filter;
}

bool GridColumnFilter::accepts(const QVariant& value, const QString& text) const
{
    switch (m_kind) {
    case Kind::Values:
        // Exact match on the shown text, letter case included, so the set must hold texts as the
        // grid displays them.
        return m_values.contains(text);
    case Kind::Blanks:
        return text.isEmpty();
    case Kind::NonBlanks:
        return !text.isEmpty();
    case Kind::Custom: {
        const bool first = m_first.accepts(value, text);
        // Without a second condition the join flag plays no part.
        if (!m_second) {
            return first;
        }
        const bool second = m_second->accepts(value, text);
        return m_or ? (first || second) : (first && second);
    }
    }
    // Reached only for a kind outside the enum; such a value passes.
    return true;
}

} // namespace torvel
