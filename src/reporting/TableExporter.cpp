/*
 * Runs one export: it picks a writer for the format, feeds it the source's rows through copyRows
 * and reports progress every ProgressStep rows. The file formats are written into a hidden
 * temporary file in the target's folder, which replaces the target only after the writer has
 * finished. A cancel returns false, and an exception passes up to the caller; in both cases the
 * temporary file is removed together with its QTemporaryFile. The clipboard format instead
 * collects tab-separated text in memory and puts it on the clipboard.
 */
#include "TableExporter.h"

#include "ExportError.h"
#include "PdfTableWriter.h"
#include "TextTableWriters.h"
#include "XlsxTableWriter.h"
#include "XmlTableWriter.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryFile>
#include <memory>

namespace torvel {

namespace {
// The exporter is no QObject; its texts are asked for under its class name,
// as a window's tr() would, so the language's table answers them.
QString exporterText(const char* text) { return QCoreApplication::translate("torvel::TableExporter", text); }

// Calls begin, then row once per source row, then finish. Progress hears the count after every
// ProgressStep rows and once more at the end. With 1234 rows it hears 500, 1000 and 1234; with
// 1000 rows it hears 1000 twice.
bool copyRows(ExportWriter& writer, TableRowSource& source, const QString& title,
              const TableExporter::Progress& progress)
{
    writer.begin(source.columns(), title);
    QVariantList values;
    qint64 written = 0;
    while (source.nextRow(values)) {
        writer.row(values);
        ++written;
        // The check runs after the row is written, so a cancel at 500 leaves 500 rows in a writer
        // whose finish is never called.
        if (progress && written % TableExporter::ProgressStep == 0 && !progress(written)) {
            return false;
        }
    }
    writer.finish();
    // The last call reports the full count; false here still cancels, even though finish has
    // already run.
    return !progress || progress(written);
}
} // namespace

TableExporter::TableExporter(ExportFormat format) : m_format(format) {}

const QList<ExportFormat>& TableExporter::formats()
{
    // The dialog's order puts HTML first, unlike the enum's order.
    static const QList<ExportFormat> all{ExportFormat::Html, ExportFormat::Csv, ExportFormat::Tsv,
                                         ExportFormat::Xlsx, ExportFormat::Xml, ExportFormat::Pdf,
                                         ExportFormat::Sql, ExportFormat::Clipboard};
    return all;
}

QString TableExporter::formatName(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Csv:
        return exporterText("CSV (comma-separated values)");
    case ExportFormat::Tsv:
        return exporterText("Text (tab-separated)");
    case ExportFormat::Html:
        return exporterText("HTML page");
    case ExportFormat::Xlsx:
        return exporterText("Excel workbook (.xlsx)");
    case ExportFormat::Xml:
        return exporterText("XML document");
    case ExportFormat::Pdf:
        return exporterText("PDF document");
    case ExportFormat::Sql:
        return exporterText("SQL script (INSERT statements)");
    case ExportFormat::Clipboard:
        return exporterText("Clipboard");
    }
    // Reached only for a value outside the enumerators.
    return {};
}

QString TableExporter::suffix(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Csv:
        return QStringLiteral("csv");
    case ExportFormat::Tsv:
        return QStringLiteral("txt");
    case ExportFormat::Html:
        return QStringLiteral("html");
    case ExportFormat::Xlsx:
        return QStringLiteral("xlsx");
    case ExportFormat::Xml:
        return QStringLiteral("xml");
    case ExportFormat::Pdf:
        return QStringLiteral("pdf");
    case ExportFormat::Sql:
        return QStringLiteral("sql");
    case ExportFormat::Clipboard:
        break;
    }
    return {};
}

bool TableExporter::writeClipboard(TableRowSource& source, const Progress& progress) const
{
    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    DelimitedWriter writer(buffer, QLatin1Char('\t'));
    if (!copyRows(writer, source, m_title, progress)) {
        return false;
    }
    // The clipboard receives tab-separated text with a caption line and CRLF line ends.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
    return true;
}

bool TableExporter::write(const QString& path, TableRowSource& source, const Progress& progress) const
{
    if (m_format == ExportFormat::Clipboard) {
        return writeClipboard(source, progress);
    }
    const QFileInfo target(path);
    // This is checked before anything is created, so a bad target leaves no temporary file.
    if (path.isEmpty() || target.isDir()) {
        throw ExportError(exporterText("Choose a file to export to."));
    }
    const QDir folder = target.absoluteDir();
    if (!folder.exists()) {
        throw ExportError(exporterText("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder.path())));
    }
    // The temporary file sits in the target's folder with a leading dot and a ".part" end, and
    // QTemporaryFile fills the XXXXXX with unique characters, e.g. ".out.csv.XXXXXX.part" for
    // out.csv. Keeping it beside the target lets the final rename stay within one file system.
    QTemporaryFile temporary(folder.filePath(QStringLiteral(".%1.XXXXXX.part").arg(target.fileName())));
    if (!temporary.open()) {
        throw ExportError(exporterText("%1 cannot be written: %2")
                              .arg(QDir::toNativeSeparators(target.absoluteFilePath()), temporary.errorString()));
    }
    const QString temporaryPath = temporary.fileName();
    // Declared after temporary, so on a return or an exception the writer is destroyed first and
    // lets go of its output before the temporary file is removed.
    std::unique_ptr<ExportWriter> writer;
    switch (m_format) {
    case ExportFormat::Csv:
        writer = std::make_unique<DelimitedWriter>(temporary, QLatin1Char(','));
        break;
    case ExportFormat::Tsv:
        writer = std::make_unique<DelimitedWriter>(temporary, QLatin1Char('\t'));
        break;
    case ExportFormat::Html:
        writer = std::make_unique<HtmlTableWriter>(temporary);
        break;
    case ExportFormat::Xml:
        writer = std::make_unique<XmlTableWriter>(temporary);
        break;
    case ExportFormat::Sql:
        writer = std::make_unique<SqlScriptWriter>(temporary, m_tableName);
        break;
    case ExportFormat::Xlsx:
        // The XLSX and PDF writers open the file by path themselves. The handle is closed here,
        // but the file stays on disk until temporary is destroyed.
        temporary.close();
        writer = std::make_unique<XlsxTableWriter>(temporaryPath);
        break;
    case ExportFormat::Pdf:
        temporary.close();
        writer = std::make_unique<PdfTableWriter>(temporaryPath, m_orientation);
        break;
    case ExportFormat::Clipboard:
        break;
    }
    if (!copyRows(*writer, source, m_title, progress)) {
        return false;   // the temporary file goes with `temporary`
    }
    // Releases the writer, and any stream it keeps on the temporary file, before that file is
    // closed and renamed.
    writer.reset();
    temporary.close();
    // QTemporaryFile creates its file readable by the owner only; the finished export is also made
    // readable by group and others.
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                             | QFileDevice::ReadOther);
    // QFile::rename does not overwrite an existing file, so an older target is removed first.
    if (QFile::exists(path) && !QFile::remove(path)) {
        throw ExportError(exporterText("%1 exists and cannot be replaced.").arg(QDir::toNativeSeparators(path)));
    }
    if (!QFile::rename(temporaryPath, path)) {
        throw ExportError(exporterText("%1 cannot be written.").arg(QDir::toNativeSeparators(path)));
    }
    // The file now carries the target's name, so auto-removal is turned off and the temporary
    // object removes nothing when it is destroyed.
    temporary.setAutoRemove(false);
    return true;
}

} // namespace torvel
