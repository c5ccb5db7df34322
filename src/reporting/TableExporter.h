#pragma once

#include "TableRowSource.h"

#include <QPageLayout>
#include <QStringList>
#include <functional>

namespace torvel {

enum class ExportFormat { Csv, Tsv, Html, Xlsx, Xml, Pdf, Sql, Clipboard };

// Writes the rows of a source to a file of one format. The file is written
// under a temporary name beside the target and renamed when complete, so a
// failed or cancelled export leaves nothing behind and never half-replaces
// an older file. Rows are written as they are read.
class TableExporter {
public:
    // Called as rows are written with their count so far; false cancels.
    using Progress = std::function<bool(qint64 rowsWritten)>;

    explicit TableExporter(ExportFormat format);
    void setTitle(const QString& title) { m_title = title; }
    // The table the SQL script inserts into.
    void setTableName(const QString& name) { m_tableName = name; }
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }

    // True when written; false when cancelled. Throws ExportError (the file)
    // or DatabaseError (the source). The clipboard format ignores the path.
    bool write(const QString& path, TableRowSource& source, const Progress& progress = {}) const;

    ExportFormat format() const { return m_format; }
    static QString formatName(ExportFormat format);   // as the dialog lists it
    static QString suffix(ExportFormat format);       // "csv", ...; empty for the clipboard
    static const QList<ExportFormat>& formats();      // in the dialog's order

    // How often progress is reported.
    static constexpr int ProgressStep = 500;

private:
    bool writeClipboard(TableRowSource& source, const Progress& progress) const;

    ExportFormat m_format;
    QString m_title;
    QString m_tableName = QStringLiteral("ExportedRows");
    QPageLayout::Orientation m_orientation = QPageLayout::Landscape;
};

} // namespace torvel
