#pragma once

#include "ExportWriter.h"

#include <QTextStream>

class QIODevice;

namespace torvel {

// The text formats, each written to a device as the rows come.

// Comma- or tab-separated values: a heading line of captions, then a line per row.
class DelimitedWriter : public ExportWriter {
public:
    DelimitedWriter(QIODevice& device, QChar separator);
    void begin(const QList<ExportColumn>& columns, const QString& title) override;
    void row(const QVariantList& values) override;
    void finish() override;

private:
    QString field(const QString& text) const;
    QTextStream m_out;
    QChar m_separator;
    QList<ExportColumn> m_columns;
};

// An HTML page: the title as a heading, a table with the captions as its head.
class HtmlTableWriter : public ExportWriter {
public:
    explicit HtmlTableWriter(QIODevice& device);
    void begin(const QList<ExportColumn>& columns, const QString& title) override;
    void row(const QVariantList& values) override;
    void finish() override;

private:
    QTextStream m_out;
    QList<ExportColumn> m_columns;
};

// A SQL script: one INSERT per row into a table named after the data.
class SqlScriptWriter : public ExportWriter {
public:
    SqlScriptWriter(QIODevice& device, const QString& tableName);
    void begin(const QList<ExportColumn>& columns, const QString& title) override;
    void row(const QVariantList& values) override;
    void finish() override;

private:
    QTextStream m_out;
    QString m_tableName;
    QString m_prefix;
    QList<ExportColumn> m_columns;
};

} // namespace torvel
