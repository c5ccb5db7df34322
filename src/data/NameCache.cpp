#include "NameCache.h"

#include "dataset/DatabaseError.h"
#include "dataset/FieldValues.h"
#include "dataset/KeyIndex.h"
#include "dataset/Query.h"
#include "dataset/TableCursor.h"

#include <QSet>

namespace torvel {

namespace {
// LIKE takes '%' and '_' as wildcards: a code or name holding them is
// matched literally through this escape character.
constexpr QLatin1Char LikeEscape('!');

QString likeContaining(const QString& fragment)
{
    QString pattern;
    pattern.reserve(fragment.size() + 2);
    pattern += QLatin1Char('%');
    for (const QChar c : fragment) {
        if (c == LikeEscape || c == QLatin1Char('%') || c == QLatin1Char('_')) {
            pattern += LikeEscape;
        }
        pattern += c;
    }
    pattern += QLatin1Char('%');
    return pattern;
}

// "column contains the pattern, letters in either case", as each backend
// says it cheapest: SQLite's LIKE already ignores the case of the letters its
// LOWER knows, PostgreSQL has ILIKE; others lower-case both sides.
struct CaseBlindLike {
    const char* driver;
    const char* condition;   // %1: the column
};
constexpr CaseBlindLike CaseBlindLikes[] = {
    {"QSQLITE", "%1 LIKE :Pattern ESCAPE '!'"},
    {"QPSQL", "%1 ILIKE :Pattern ESCAPE '!'"},
};
constexpr auto OtherCaseBlindLike = "LOWER(%1) LIKE LOWER(:Pattern) ESCAPE '!'";

QString containsCondition(const SqlDialect& dialect, const QString& column)
{
    const char* condition = OtherCaseBlindLike;
    for (const CaseBlindLike& like : CaseBlindLikes) {
        if (dialect.driver() == QLatin1String(like.driver)) {
            condition = like.condition;
        }
    }
    return QString::fromLatin1(condition).arg(column);
}
} // namespace

NameCache::NameCache(TableCursor& table, int capacity) : m_table(table), m_rows(capacity) {}

void NameCache::want(const QString& column)
{
    if (m_columns.contains(column, Qt::CaseInsensitive)) {
        return;
    }
    def(column);   // throws for a column the table does not have
    m_columns << column;
    m_rows.clear();   // the rows kept lack it
}

void NameCache::clear() { m_rows.clear(); }

QString NameCache::cacheKey(const QString& keyField, const QVariant& code)
{
    return keyField.toLower() + QLatin1Char('\x1f') + KeyIndex::keyText(code);
}

std::optional<QVariant> NameCache::value(const QString& keyField, const QVariant& code, const QString& resultField,
                                         const Nearby& nearby)
{
    if (code.isNull()) {
        return std::nullopt;
    }
    want(resultField);
    const QString key = cacheKey(keyField, code);
    if (const Row* row = m_rows.object(key)) {
        return answer(*row, resultField);
    }
    QVariantList codes{code};
    QSet<QString> asked{key};
    const QVariantList others = nearby ? nearby() : QVariantList();
    for (const QVariant& other : others) {
        if (codes.size() >= MostCodesPerRead) {
            break;
        }
        const QString otherKey = cacheKey(keyField, other);
        if (!other.isNull() && !asked.contains(otherKey) && !m_rows.contains(otherKey)) {
            asked.insert(otherKey);
            codes << other;
        }
    }
    try {
        read(keyField, codes);
    } catch (const DatabaseError& error) {
        keepMissing(keyField, codes);
        if (m_errorHandler) {
            m_errorHandler(error);
        } else {
            qWarning("%s", qPrintable(error.userText()));
        }
    }
    const Row* row = m_rows.object(key);
    return row ? answer(*row, resultField) : std::nullopt;
}

void NameCache::read(const QString& keyField, const QVariantList& codes)
{
    const FieldDef& keyDef = def(keyField);
    QStringList columns{quoted(keyField)};
    for (const QString& column : std::as_const(m_columns)) {
        columns << quoted(column);
    }
    QStringList placeholders;
    for (int i = 0; i < codes.size(); ++i) {
        placeholders << QStringLiteral(":Code%1").arg(i);
    }
    Query query(m_table.connection());
    query.setLines({QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")), QStringLiteral("FROM ") + table(),
                    QStringLiteral("WHERE %1 IN (%2)").arg(quoted(keyField), placeholders.join(QStringLiteral(", ")))});
    const SqlDialect& dialect = m_table.connection().dialect();
    for (int i = 0; i < codes.size(); ++i) {
        query.bind(placeholders.at(i), dialect.toDatabase(FieldValues::normalize(codes.at(i), keyDef), keyDef.type));
    }
    ++m_keyedReads;
    query.open();
    QSet<QString> found;
    while (query.next()) {
        const QString key = cacheKey(keyField, FieldValues::fromDatabase(dialect, query.value(0), keyDef));
        if (found.contains(key)) {
            continue;   // the key field is not unique: the first row answers
        }
        found.insert(key);
        auto* row = new Row{true, {}};
        for (int i = 0; i < m_columns.size(); ++i) {
            row->values << FieldValues::fromDatabase(dialect, query.value(i + 1), def(m_columns.at(i)));
        }
        m_rows.insert(key, row);
    }
    QVariantList missing;
    for (const QVariant& code : codes) {
        if (!found.contains(cacheKey(keyField, code))) {
            missing << code;
        }
    }
    keepMissing(keyField, missing);
}

void NameCache::keepMissing(const QString& keyField, const QVariantList& codes)
{
    for (const QVariant& code : codes) {
        m_rows.insert(cacheKey(keyField, code), new Row{});
    }
}

std::optional<QVariant> NameCache::answer(const Row& row, const QString& column) const
{
    if (!row.found) {
        return std::nullopt;
    }
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0) {
            return row.values.value(i);
        }
    }
    return QVariant();
}

std::optional<QVariant> NameCache::code(const QString& shownField, const QVariant& shown, const QString& keyField)
{
    const FieldDef& shownDef = def(shownField);
    const SqlDialect& dialect = m_table.connection().dialect();
    Query query(m_table.connection());
    query.setLines({QStringLiteral("SELECT %1 FROM %2").arg(quoted(keyField), table()),
                    QStringLiteral("WHERE %1 = :Shown").arg(quoted(shownField)),
                    QStringLiteral("ORDER BY %1 %2").arg(quoted(keyField), dialect.limitClause(1))});
    query.bind(QStringLiteral(":Shown"), dialect.toDatabase(FieldValues::normalize(shown, shownDef), shownDef.type));
    query.open();
    if (!query.next()) {
        return std::nullopt;
    }
    return FieldValues::fromDatabase(dialect, query.value(0), def(keyField));
}

QList<NameCache::Match> NameCache::matching(const QString& codeField, const QString& nameField,
                                            const QString& fragment, int limit)
{
    const FieldDef& codeDef = def(codeField);
    const FieldDef& nameDef = def(nameField);
    const SqlDialect& dialect = m_table.connection().dialect();
    if (codeDef.type == FieldType::String && fragment.size() >= TrigramLength
        && searchIndexCovers(codeField, nameField)) {
        if (std::optional<QList<Match>> found = matchingByIndex(codeField, nameField, fragment, limit)) {
            return *found;
        }
    }
    QStringList conditions;
    // A number code is matched by name only: LIKE needs text.
    if (codeDef.type == FieldType::String) {
        conditions << containsCondition(dialect, quoted(codeField));
    }
    conditions << containsCondition(dialect, quoted(nameField));
    Query query(m_table.connection());
    query.setLines({QStringLiteral("SELECT %1, %2 FROM %3").arg(quoted(codeField), quoted(nameField), table()),
                    QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" OR ")),
                    QStringLiteral("ORDER BY %1 %2").arg(quoted(codeField), dialect.limitClause(limit))});
    query.bind(QStringLiteral(":Pattern"), likeContaining(fragment));
    query.open();
    QList<Match> matches;
    while (query.next() && matches.size() < limit) {
        matches.append(Match{FieldValues::fromDatabase(dialect, query.value(0), codeDef),
                             FieldValues::fromDatabase(dialect, query.value(1), nameDef)});
    }
    return matches;
}

// SQLite: a trigram index "<table>Search" (full-text, kept by triggers) whose
// columns hold the code and the name.
bool NameCache::searchIndexCovers(const QString& codeField, const QString& nameField)
{
    if (!m_searchColumns) {
        m_searchColumns.emplace();
        if (m_table.connection().dialect().driver() == QLatin1String("QSQLITE")) {
            const QStringList parts = m_table.tableName().split(QLatin1Char('.'));
            Query query(m_table.connection());
            query.setLines({QStringLiteral("SELECT name FROM pragma_table_info(:Table, :Schema)")});
            query.bind(QStringLiteral(":Table"), parts.last() + QStringLiteral("Search"));
            query.bind(QStringLiteral(":Schema"), parts.size() > 1 ? parts.first() : QStringLiteral("main"));
            query.open();
            while (query.next()) {
                m_searchColumns->insert(query.value(0).toString().toLower());
            }
        }
    }
    return m_searchColumns->contains(codeField.toLower()) && m_searchColumns->contains(nameField.toLower());
}

// A fragment few rows hold is found through the index, in code order. One
// that many rows hold is left to the scan in code order, which stops at the
// first `limit` matches long before the index would have listed them all.
std::optional<QList<NameCache::Match>> NameCache::matchingByIndex(const QString& codeField, const QString& nameField,
                                                                  const QString& fragment, int limit)
{
    const SqlDialect& dialect = m_table.connection().dialect();
    QStringList parts = m_table.tableName().split(QLatin1Char('.'));
    const QString searchName = parts.last() + QStringLiteral("Search");
    parts.last() = searchName;
    for (QString& part : parts) {
        part = dialect.quoteIdentifier(part);
    }
    const QString search = parts.join(QLatin1Char('.'));
    // The fragment as one phrase in the two columns: quoted, so that the
    // full-text query syntax takes nothing the user typed as an operator.
    QString phrase = fragment;
    phrase.replace(QLatin1Char('"'), QLatin1String("\"\""));
    const QString match = QStringLiteral("{%1 %2} : \"%3\"").arg(codeField, nameField, phrase);
    const QString where = QStringLiteral("WHERE %1 MATCH :Match").arg(dialect.quoteIdentifier(searchName));

    Query count(m_table.connection());
    count.setLines({QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1").arg(search), where,
                    dialect.limitClause(MostIndexedMatches + 1) + QStringLiteral(") found")});
    count.bind(QStringLiteral(":Match"), match);
    count.open();
    if (!count.next() || count.value(0).toInt() > MostIndexedMatches) {
        return std::nullopt;
    }
    Query query(m_table.connection());
    query.setLines({QStringLiteral("SELECT %1, %2 FROM %3").arg(quoted(codeField), quoted(nameField), search), where,
                    QStringLiteral("ORDER BY %1 %2").arg(quoted(codeField), dialect.limitClause(limit))});
    query.bind(QStringLiteral(":Match"), match);
    query.open();
    QList<Match> matches;
    while (query.next() && matches.size() < limit) {
        matches.append(Match{FieldValues::fromDatabase(dialect, query.value(0), def(codeField)),
                             FieldValues::fromDatabase(dialect, query.value(1), def(nameField))});
    }
    return matches;
}

const FieldDef& NameCache::def(const QString& column) const { return m_table.field(column).def(); }

QString NameCache::quoted(const QString& column) const
{
    return m_table.connection().dialect().quoteIdentifier(column);
}

QString NameCache::table() const
{
    QStringList parts = m_table.tableName().split(QLatin1Char('.'));
    for (QString& part : parts) {
        part = m_table.connection().dialect().quoteIdentifier(part);
    }
    return parts.join(QLatin1Char('.'));
}

} // namespace torvel
