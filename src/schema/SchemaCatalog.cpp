/*
 * Reads the schema script built into the resources once, on first use, and turns each CREATE TABLE
 * into a list of field definitions. The key is the table name in lower case without a "dbo."
 * prefix. parseSchema strips "--" comments, finds each table body by matching parentheses and
 * hands it to parseTable, which splits the body into column and constraint clauses. columns() and
 * hasTable() both go through catalog(), so whichever is called first pays for the parse, and a
 * missing resource surfaces there as DatabaseError.
 */
#include "SchemaCatalog.h"

#include "dataset/DatabaseError.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

// Kept at global scope: Q_INIT_RESOURCE declares the resource's init function, whose name must not
// land inside the torvel namespace.
static void initSchemaResources() { Q_INIT_RESOURCE(schema); }

namespace torvel::SchemaCatalog {

namespace {
using Catalog = QHash<QString, std::vector<FieldDef>>;

// For example " dbo.ProductionWorkOrder " and "ProductionWorkOrder" both give
// "productionworkorder", the catalog key.
QString normalisedTable(const QString& table)
{
    QString name = table.trimmed().toLower();
    if (name.startsWith(QLatin1String("dbo."))) {
        name = name.mid(4);
    }
    return name;
}

// Strips one pair of [] or "" around a name, so "[Order No]" gives "Order No"; an unquoted name
// only loses its surrounding spaces.
QString unbracket(QString name)
{
    name = name.trimmed();
    if ((name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        || (name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))) {
        name = name.mid(1, name.size() - 2);
    }
    return name;
}

// Declared SQLite type -> field type; the table of cases the schema uses.
FieldType typeOf(const QString& declared)
{
    static const std::pair<const char*, FieldType> types[] = {
        {"VARCHAR", FieldType::String}, {"CHAR", FieldType::String},    {"TEXT", FieldType::Memo},
        {"SMALLINT", FieldType::SmallInt}, {"INTEGER", FieldType::Integer}, {"INT", FieldType::Integer},
        {"BIGINT", FieldType::Integer}, {"REAL", FieldType::Float},      {"DOUBLE", FieldType::Float},
        {"FLOAT", FieldType::Float},    {"NUMERIC", FieldType::Float},   {"DECIMAL", FieldType::Float},
        {"DATETIME", FieldType::DateTime}, {"TIMESTAMP", FieldType::DateTime}, {"DATE", FieldType::DateTime},
        {"BOOLEAN", FieldType::Boolean}, {"BIT", FieldType::Boolean},    {"BLOB", FieldType::Blob},
    };
    // Matching is on the whole upper-cased word: "int" is Integer, while a type missing from the
    // table, such as "NVARCHAR", falls back to String.
    const QString upper = declared.toUpper();
    for (const auto& [name, type] : types) {
        if (upper == QLatin1String(name)) {
            return type;
        }
    }
    return FieldType::String;
}

void parseTable(const QString& name, const QString& body, Catalog& catalog)
{
    // Captures the column name (bare, bracketed or double-quoted), the type word, an optional size
    // from "(n)" or "(n,m)" whose second number is dropped, and the rest of the clause. For "Qty
    // NUMERIC(10,2) NOT NULL" that gives Qty, NUMERIC, 10 and " NOT NULL".
    static const QRegularExpression column(
        QStringLiteral(R"(^\s*(\[[^\]]+\]|"[^"]+"|\w+)\s+([A-Za-z]+)(?:\s*\(\s*(\d+)(?:\s*,\s*\d+)?\s*\))?(.*)$)"));
    static const QRegularExpression tableKey(QStringLiteral(R"(^\s*PRIMARY\s+KEY\s*\(([^)]*)\))"),
                                             QRegularExpression::CaseInsensitiveOption);
    std::vector<FieldDef> fields;
    QStringList keyColumns;
    // Split on commas outside parentheses.
    QStringList parts;
    int depth = 0;
    QString current;
    for (const QChar c : body) {
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        }
        if (c == QLatin1Char(',') && depth == 0) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The text after the last top-level comma is the final clause; an empty one, left by a
    // trailing comma, is skipped below.
    parts << current;
    for (const QString& part : parts) {
        const QString text = part.trimmed();
        if (text.isEmpty()) {
            continue;
        }
        const auto key = tableKey.match(text);
        if (key.hasMatch()) {
            // A table-level key lists its columns. They are kept in lower case and applied after
            // every column is read, because the key may follow them.
            for (const QString& k : key.captured(1).split(QLatin1Char(','))) {
                keyColumns << unbracket(k).toLower();
            }
            continue;
        }
        const QString upperStart = text.section(QLatin1Char(' '), 0, 0).toUpper();
        // Other table constraints describe no column and are skipped, as is any clause the column
        // pattern does not match.
        if (upperStart == QLatin1String("UNIQUE") || upperStart == QLatin1String("CONSTRAINT")
            || upperStart == QLatin1String("FOREIGN") || upperStart == QLatin1String("CHECK")) {
            continue;
        }
        const auto match = column.match(text);
        if (!match.hasMatch()) {
            continue;
        }
        FieldDef def;
        def.name = unbracket(match.captured(1));
        def.type = typeOf(match.captured(2));
        def.size = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
        const QString rest = match.captured(4).toUpper();
        // A primary-key column is required even without NOT NULL; AUTOINCREMENT clears required
        // again just below.
        def.required = rest.contains(QLatin1String("NOT NULL")) || rest.contains(QLatin1String("PRIMARY KEY"));
        def.key = rest.contains(QLatin1String("PRIMARY KEY"));
        def.identity = rest.contains(QLatin1String("AUTOINCREMENT"));
        if (def.identity) {
            // The server fills it; a new row may be posted without it.
            def.required = false;
            def.readOnly = true;
        }
        if (def.type == FieldType::Integer && match.captured(2).toUpper() == QLatin1String("SMALLINT")) {
            def.type = FieldType::SmallInt;
        }
        fields.push_back(def);
    }
    for (FieldDef& def : fields) {
        // Names compare in lower case, so a key written "(orderid)" marks the column OrderID.
        if (keyColumns.contains(def.name.toLower())) {
            def.key = true;
            def.required = true;
        }
    }
    // QHash::insert replaces, so a table created twice keeps its last definition.
    catalog.insert(normalisedTable(name), std::move(fields));
}

Catalog parseSchema()
{
    initSchemaResources();
    QFile file(QStringLiteral(":/schema/schema.sqlite.sql"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw DatabaseError(QStringLiteral("The built-in schema description is missing."));
    }
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    Catalog catalog;
    static const QRegularExpression create(QStringLiteral(R"(CREATE\s+TABLE\s+([\w.\[\]"]+)\s*\()"),
                                           QRegularExpression::CaseInsensitiveOption);
    auto it = create.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        // The body runs to the parenthesis that closes the one after the name.
        qsizetype pos = match.capturedEnd(0);
        int depth = 1;
        const qsizetype start = pos;
        while (pos < text.size() && depth > 0) {
            if (text.at(pos) == QLatin1Char('(')) {
                ++depth;
            } else if (text.at(pos) == QLatin1Char(')')) {
                --depth;
            }
            ++pos;
        }
        // pos ends one past the closing parenthesis, so the length pos - start - 1 leaves that
        // parenthesis out of the body.
        parseTable(match.captured(1), text.mid(start, pos - start - 1), catalog);
    }
    return catalog;
}

const Catalog& catalog()
{
    // A function-local static is built once; if parseSchema throws, it stays unbuilt and the next
    // call tries again.
    static const Catalog parsed = parseSchema();
    return parsed;
}
} // namespace

const std::vector<FieldDef>& columns(const QString& table)
{
    const auto it = catalog().constFind(normalisedTable(table));
    if (it == catalog().constEnd()) {
        throw DatabaseError(QStringLiteral("The table '%1' is not part of the production schema.").arg(table));
    }
    return *it;
}

bool hasTable(const QString& table) { return catalog().contains(normalisedTable(table)); }

} // namespace torvel::SchemaCatalog
