/*
 * Turns a query definition and the texts of its filter boxes into statement lines with typed bound
 * parameters, or records the first box that fails to parse instead; problem words that failure,
 * and applyTo loads the lines and parameters into a Query or PagedQuery.
 */
#include "QueryStatement.h"

#include "dataset/PagedQuery.h"
#include "dataset/Query.h"
#include "texts/ProductionMessages.h"
#include "widgets/DateText.h"

namespace torvel {

namespace {
// A value as it is compared: the text as typed, or the number or date it spells.
std::optional<QVariant> typedValue(const QString& text, FilterValue kind)
{
    switch (kind) {
    case FilterValue::Text:
        return QVariant(text);
    case FilterValue::WholeNumber: {
        bool ok = false;
        // Spaces around the number are ignored, so " 42 " binds 42; a box holding only spaces is
        // refused.
        const qlonglong number = text.trimmed().toLongLong(&ok);
        return ok ? std::optional<QVariant>(QVariant(number)) : std::nullopt;
    }
    case FilterValue::Date: {
        // Without a time of day the date stands for midnight at its start.
        const DateText::Result date = DateText::parse(text, DateText::Mode::DateTime, {});
        return date.ok() && date.value.isValid() ? std::optional<QVariant>(QVariant(date.value)) : std::nullopt;
    }
    }
    return std::nullopt;
}

QString conditionLine(const QString& condition, const QString& parameter)
{
    QString line = condition;
    // Only one trailing quote is dropped: "Status = '" with parameter F2 becomes "Status = :F2".
    if (line.endsWith(QLatin1Char('\''))) {
        line.chop(1);
    }
    return line + QLatin1Char(':') + parameter;
}
} // namespace

QueryStatement QueryStatement::build(const QueryDefinition& definition, const QStringList& boxTexts)
{
    QueryStatement statement;
    statement.m_lines = definition.baseLines;
    for (qsizetype i = 0; i < definition.filters.size(); ++i) {
        const QueryFilter& filter = definition.filters.at(i);
        // A text missing from boxTexts reads as empty; only an empty text is skipped, not one made
        // of spaces.
        const QString text = boxTexts.value(i);
        if (text.isEmpty()) {
            continue;
        }
        const std::optional<QVariant> value = typedValue(text, filter.value);
        if (!value) {
            // The first refused box stops the build, and lines and parameters are emptied so
            // nothing runnable remains.
            statement.m_problem = filter.value == FilterValue::Date ? Problem::NotADate : Problem::NotANumber;
            statement.m_badText = text;
            statement.m_badCaption = filter.caption;
            statement.m_lines.clear();
            statement.m_parameters.clear();
            return statement;
        }
        // Numbered by filter position, not by the count of filled boxes: with only filters 1 and 3
        // filled, the names are F1 and F3.
        const QString parameter = QStringLiteral("F%1").arg(i + 1);
        statement.m_lines << conditionLine(filter.condition, parameter);
        statement.m_parameters.insert(parameter, *value);
    }
    return statement;
}

QString QueryStatement::problem(const MessageTable& messages) const
{
    switch (m_problem) {
    case Problem::None:
        return {};
    case Problem::NotANumber:
        // The bad text, then the caption, fill the placeholders; a date message also gets the
        // expected date format.
        return messages.text(msg::StrQueryNotANumber).arg(m_badText, m_badCaption);
    case Problem::NotADate:
        return messages.text(msg::StrQueryNotADate).arg(m_badText, m_badCaption, DateText::dateFormat());
    }
    return {};
}

void QueryStatement::applyTo(Query& query) const
{
    // Each parameter is bound under its map key, which carries no colon.
    query.setLines(m_lines);
    for (auto it = m_parameters.cbegin(); it != m_parameters.cend(); ++it) {
        query.bind(it.key(), it.value());
    }
}

void QueryStatement::applyTo(PagedQuery& query) const
{
    query.setLines(m_lines);
    for (auto it = m_parameters.cbegin(); it != m_parameters.cend(); ++it) {
        query.bind(it.key(), it.value());
    }
}

} // namespace torvel
