#include "NameCache.h"

#include "dataset/DatabaseError.h"
#include "dataset/FieldValues.h"
#include "dataset/KeyIndex.h"
#include "dataset/Query.h"
#include "dataset/TableCursor.h"

#include <QRegularExpression>
#include <QSet>

namespace torvel {

namespace {
// SQLite: "<table>Search", the table's trigram index.
const QString SearchTableSuffix = QStringLiteral("Search");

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

// With a trigram index a fragment is found through the index; only one that
// very many rows hold costs the scan of the table in code order, which is all
// there is without an index (and which finds a common fragment soon).
QList<NameCache::Match> NameCache::matching(const QString& codeField, const QString& nameField,
                                            const QString& fragment, int limit)
{
    if (def(codeField).type == FieldType::String && fragment.size() >= TrigramLength
        && searchIndexCovers(codeField, nameField)) {
        if (std::optional<QList<Match>> found = matchingByIndex(codeField, nameField, fragment, limit)) {
            return *found;
        }
    }
    return scanInCodeOrder(codeField, nameField, fragment, limit);
}

// The first `limit` rows in code order whose code or name contains the
// fragment.
QList<NameCache::Match> NameCache::scanInCodeOrder(const QString& codeField, const QString& nameField,
                                                   const QString& fragment, int limit)
{
    const FieldDef& codeDef = def(codeField);
    const FieldDef& nameDef = def(nameField);
    const SqlDialect& dialect = m_table.connection().dialect();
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

// The columns a trigram index covers. SQLite: the full-text table
// "<table>Search" (kept by triggers), holding the code and the name.
// PostgreSQL: gin_trgm_ops indexes on the table's own columns.
bool NameCache::searchIndexCovers(const QString& codeField, const QString& nameField)
{
    if (!m_searchColumns) {
        m_searchColumns.emplace();
        const QString driver = m_table.connection().dialect().driver();
        const QStringList parts = m_table.tableName().split(QLatin1Char('.'));
        const QString schema = parts.size() > 1 ? parts.first() : QString();
        Query query(m_table.connection());
        if (driver == QLatin1String("QSQLITE")) {
            query.setLines({QStringLiteral("SELECT name FROM pragma_table_info(:Table, :Schema)")});
            query.bind(QStringLiteral(":Table"), parts.last() + SearchTableSuffix);
            query.bind(QStringLiteral(":Schema"), schema.isEmpty() ? QStringLiteral("main") : schema);
        } else if (driver == QLatin1String("QPSQL")) {
            query.setLines({QStringLiteral("SELECT indexdef FROM pg_indexes"),
                            QStringLiteral("WHERE schemaname = LOWER(:Schema) AND tablename = LOWER(:Table)")});
            query.bind(QStringLiteral(":Table"), parts.last());
            query.bind(QStringLiteral(":Schema"), schema.isEmpty() ? QStringLiteral("public") : schema);
        } else {
            return false;
        }
        query.open();
        // indexdef: "CREATE INDEX ... USING gin (stockcode gin_trgm_ops)"
        static const QRegularExpression trigramColumn(QStringLiteral("\\(\"?(\\w+)\"? gin_trgm_ops\\)"));
        while (query.next()) {
            const QString text = query.value(0).toString();
            if (driver == QLatin1String("QSQLITE")) {
                m_searchColumns->insert(text.toLower());
            } else if (const QRegularExpressionMatch match = trigramColumn.match(text); match.hasMatch()) {
                m_searchColumns->insert(match.captured(1).toLower());
            }
        }
    }
    return m_searchColumns->contains(codeField.toLower()) && m_searchColumns->contains(nameField.toLower());
}

// The rows found through the index, at most MostIndexedMatches of them, are
// sorted by code; the statement tells how many it found. A fragment more rows
// hold is left to the scan in code order (nullopt), which reaches its first
// matches long before the index would have listed them all.
std::optional<QList<NameCache::Match>> NameCache::matchingByIndex(const QString& codeField, const QString& nameField,
                                                                  const QString& fragment, int limit)
{
    const SqlDialect& dialect = m_table.connection().dialect();
    QString source = table();
    QString condition;
    QString parameter;
    QVariant value;
    if (dialect.driver() == QLatin1String("QSQLITE")) {
        source = table(SearchTableSuffix);
        const QString searchName = m_table.tableName().section(QLatin1Char('.'), -1) + SearchTableSuffix;
        // The fragment as one phrase in the two columns: quoted, so that the
        // full-text query syntax takes nothing the user typed as an operator.
        QString phrase = fragment;
        phrase.replace(QLatin1Char('"'), QLatin1String("\"\""));
        condition = QStringLiteral("%1 MATCH :Match").arg(dialect.quoteIdentifier(searchName));
        parameter = QStringLiteral(":Match");
        value = QStringLiteral("{%1 %2} : \"%3\"").arg(codeField, nameField, phrase);
    } else {
        condition = containsCondition(dialect, quoted(codeField)) + QStringLiteral(" OR ")
                    + containsCondition(dialect, quoted(nameField));
        parameter = QStringLiteral(":Pattern");
        value = likeContaining(fragment);
    }
    Query query(m_table.connection());
    query.setLines({QStringLiteral("WITH found AS MATERIALIZED (SELECT %1, %2 FROM %3")
                        .arg(quoted(codeField), quoted(nameField), source),
                    QStringLiteral("WHERE ") + condition + QLatin1Char(' ') + dialect.limitClause(MostIndexedMatches + 1)
                        + QLatin1Char(')'),
                    QStringLiteral("SELECT %1, %2, (SELECT COUNT(*) FROM found) FROM found")
                        .arg(quoted(codeField), quoted(nameField)),
                    QStringLiteral("ORDER BY %1 %2").arg(quoted(codeField), dialect.limitClause(limit))});
    query.bind(parameter, value);
    query.open();
    QList<Match> matches;
    while (query.next() && matches.size() < limit) {
        if (query.value(2).toInt() > MostIndexedMatches) {
            return std::nullopt;
        }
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

QString NameCache::table(const QString& suffix) const
{
    QStringList parts = m_table.tableName().split(QLatin1Char('.'));
    parts.last() += suffix;
    for (QString& part : parts) {
        part = m_table.connection().dialect().quoteIdentifier(part);
    }
    return parts.join(QLatin1Char('.'));
}

} // namespace torvel
