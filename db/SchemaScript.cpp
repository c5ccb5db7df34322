/*
 * Loads the schema script of a database driver from the compiled-in resources and splits it into
 * single statements. forDriver first registers the resources, then looks up the resource path by
 * driver and part, reads the file as UTF-8, and passes the text to split. tableNames then reads
 * the CREATE TABLE statements that split produced.
 */
#include "SchemaScript.h"

#include "dataset/DatabaseError.h"

#include <QFile>
#include <QRegularExpression>

// Resources of a static library must be registered by hand.
static void initDbResources() { Q_INIT_RESOURCE(db); }

namespace torvel {

namespace {
struct ScriptResource {
    const char* driver;
    SchemaScript::Part part;
    const char* path;
};
constexpr ScriptResource ScriptResources[] = {
    {"QSQLITE", SchemaScript::Part::Tables, ":/db/schema.sqlite.sql"},
    {"QPSQL", SchemaScript::Part::Tables, ":/db/schema.postgres.sql"},
    {"QSQLITE", SchemaScript::Part::SearchIndex, ":/db/search.sqlite.sql"},
    {"QPSQL", SchemaScript::Part::SearchIndex, ":/db/search.postgres.sql"},
};

// This returns an empty path when no entry matches both the driver and the part. forDriver turns
// that empty path into an error.
QString resourceFor(const QString& driver, SchemaScript::Part part)
{
    for (const ScriptResource& resource : ScriptResources) {
        if (resource.part == part && driver == QLatin1String(resource.driver)) {
            return QString::fromLatin1(resource.path);
        }
    }
    return {};
}
} // namespace

SchemaScript SchemaScript::forDriver(const QString& driver, Part part)
{
    // The resources must be registered before QFile can open a ":/db/" path.
    initDbResources();
    const QString path = resourceFor(driver, part);
    if (path.isEmpty()) {
        throw DatabaseError(QStringLiteral("There is no schema for the database driver '%1'.").arg(driver));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw DatabaseError(QStringLiteral("The schema script '%1' cannot be read.").arg(path));
    }
    return SchemaScript(split(QString::fromUtf8(file.readAll())));
}

QStringList SchemaScript::split(const QString& script)
{
    QStringList statements;
    QString current;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Everything from the first "--" on a line is dropped before the line is trimmed, and
        // lines that end up empty are skipped.
        const qsizetype comment = line.indexOf(QLatin1String("--"));
        if (comment >= 0) {
            line.truncate(comment);
        }
        line = line.trimmed();
        if (line.isEmpty()) {
            continue;
        }
        if (!current.isEmpty()) {
            current += QLatin1Char('\n');
        }
        // A statement ends at a line whose last character is ';', and the ';' itself is dropped.
        // For example, "CREATE TABLE a (", "id INT -- key" and ");" become "CREATE TABLE a (\nid
        // INT\n)".
        if (line.endsWith(QLatin1Char(';'))) {
            current += line.left(line.size() - 1);
            statements << current.trimmed();
            current.clear();
        } else {
            current += line;
        }
    }
    // Text left after the last ';' is still returned as a final statement.
    if (!current.trimmed().isEmpty()) {
        statements << current.trimmed();
    }
    return statements;
}

QStringList SchemaScript::tableNames() const
{
    // The pattern is anchored and case-insensitive, and it takes only \w characters after "dbo.".
    // A table name in brackets, or a table outside dbo, is not listed.
    static const QRegularExpression createTable(QStringLiteral(R"(^CREATE TABLE dbo\.(\w+))"),
                                                QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString& statement : m_statements) {
        const auto match = createTable.match(statement);
        if (match.hasMatch()) {
            names << match.captured(1);
        }
    }
    return names;
}

} // namespace torvel
