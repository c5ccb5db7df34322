#pragma once

#include <QString>
#include <QStringList>

namespace torvel {

// The schema of one backend, compiled in as a resource: a script of
// statements ended by ';' at the end of a line, with '--' comments.
class SchemaScript {
public:
    enum class Part {
        Tables,        // every table of the schema
        SearchIndex,   // the parts' trigram index; each statement may run again
    };
    // Throws DatabaseError for a driver without a schema script.
    static SchemaScript forDriver(const QString& driver, Part part = Part::Tables);
    // Splits a script into its statements (comments and blank lines dropped).
    static QStringList split(const QString& script);

    QStringList statements() const { return m_statements; }
    // The dbo tables the script creates, as written in it (dbo. removed).
    QStringList tableNames() const;

private:
    explicit SchemaScript(QStringList statements) : m_statements(std::move(statements)) {}
    QStringList m_statements;
};

} // namespace torvel
