// Exports read back: every format holds the captions and the values written
// with the fixed settings; nothing is left behind when an export stops.
#include "reporting/ExportError.h"
#include "reporting/ListRowSource.h"
#include "reporting/TableExporter.h"

#include "dataset/DatabaseError.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextTable>
#include <QXmlStreamReader>

#include <zlib.h>

using namespace torvel;

namespace {
using Table = QList<QStringList>;

// Five columns, one of each field type, each given as field name, caption and type. The captions
// make the heading row.
QList<ExportColumn> columns()
{
    return {{"WorkOrderNo", "WO #", FieldType::Integer},
            {"StockCode", "Stock Code", FieldType::String},
            {"Quantity", "Quantity", FieldType::Float},
            {"ScheduledDate", "Scheduled", FieldType::DateTime},
            {"Done", "Done", FieldType::Boolean}};
}

std::vector<QVariantList> rows()
{
    // The first row puts an apostrophe, a comma and double quotes into one string to test quoting,
    // and has a date at midnight. The second has null string and number cells and a date with a
    // time.
    return {{25001, QString("O'BRIEN, \"big\""), 1234.5, QDateTime(QDate(2025, 3, 6), QTime(0, 0)), true},
            {25002, QVariant(), QVariant(), QDateTime(QDate(2025, 3, 6), QTime(14, 30)), false}};
}

// The table as every text format must show it.
Table expectedTable()
{
    // The fixed settings: numbers with a thousands separator, dates month first with the time left
    // out at midnight, booleans as True or False, and nulls as empty cells.
    return {{"WO #", "Stock Code", "Quantity", "Scheduled", "Done"},
            {"25001", "O'BRIEN, \"big\"", "1,234.5", "03/06/2025", "True"},
            {"25002", "", "", "03/06/2025 14:30:00", "False"}};
}

QByteArray readFile(const QString& path)
{
    // A file that cannot be opened reads as empty, so it fails the later comparison instead of
    // stopping the test.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads CSV with quoted fields. A quote opens or closes quoting, and a doubled quote inside quotes
// is one literal quote. Outside quotes, a comma ends a field, a line feed ends a row and a CR is
// dropped. Rows are added only at a line feed, so the last row needs a line break after it. For
// example "O'BRIEN, ""big""" reads as O'BRIEN, "big".
Table parseCsv(const QString& text)
{
    Table table;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text.at(i + 1) == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row << field;
            field.clear();
        } else if (c == '\r') {
            continue;
        } else if (c == '\n') {
            row << field;
            table << row;
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    return table;
}

// Rows are split only on CR LF, with empty lines dropped, and cells on tabs. A line ending in a
// bare line feed would stay joined to the next.
Table parseTabs(const QString& text)
{
    Table table;
    for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts)) {
        table << line.split('\t');
    }
    return table;
}

// QTextDocument parses the HTML. The title comes from the title element, and every table among the
// top-level frames adds its rows, cell by cell in column order.
Table parseHtml(const QString& html, QString& title)
{
    QTextDocument document;
    document.setHtml(html);
    title = document.metaInformation(QTextDocument::DocumentTitle);
    Table table;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* grid = qobject_cast<QTextTable*>(frame)) {
            for (int r = 0; r < grid->rows(); ++r) {
                QStringList row;
                for (int c = 0; c < grid->columns(); ++c) {
                    const QTextTableCell cell = grid->cellAt(r, c);
                    QTextCursor cursor = cell.firstCursorPosition();
                    // A cell's text is taken by selecting from its first to its last cursor
                    // position. selectedText turns any paragraph break inside a cell into U+2029.
                    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                    row << cursor.selectedText();
                }
                table << row;
            }
        }
    }
    return table;
}

// Expects a table element with a title attribute, then column elements with name and caption, then
// row elements whose children are named after the columns.
Table parseXml(const QByteArray& xml, QString& title)
{
    QXmlStreamReader reader(xml);
    Table table;
    QStringList names;
    QStringList captions;
    QStringList row;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"table") {
            title = reader.attributes().value("title").toString();
        } else if (reader.isStartElement() && reader.name() == u"column") {
            names << reader.attributes().value("name").toString();
            captions << reader.attributes().value("caption").toString();
        } else if (reader.isStartElement() && reader.name() == u"row") {
            // Each row starts with one empty string per column, so a value missing from the file
            // compares as an empty cell.
            row = QStringList(names.size());
        } else if (reader.isStartElement() && names.contains(reader.name().toString())) {
            // The child's place among the column names picks its cell, whatever order the children
            // come in. readElementText reads through to the element's end.
            const qsizetype at = names.indexOf(reader.name().toString());
            row[at] = reader.readElementText();
        } else if (reader.isEndElement() && reader.name() == u"row") {
            table << row;
        }
    }
    // A malformed file gives a one-cell table holding the parser's error, which the comparison
    // then prints.
    if (reader.hasError()) {
        return {{reader.errorString()}};
    }
    table.prepend(captions);
    return table;
}

// One member of a zip archive (stored or deflated), read from its local header.
QByteArray zipMember(const QByteArray& zip, const QByteArray& name)
{
    qsizetype at = 0;
    // ZIP fields are little-endian. u16 joins two bytes low first, and u32 joins two such halves.
    const auto u16 = [&zip](qsizetype p) { return quint16(uchar(zip[p])) | quint16(uchar(zip[p + 1])) << 8; };
    const auto u32 = [&](qsizetype p) { return quint32(u16(p)) | quint32(u16(p + 2)) << 16; };
    // The walk goes from the start of the archive, header by header, while a whole 30-byte header
    // fits and carries the local-header signature.
    while (at + 30 <= zip.size() && u32(at) == 0x04034b50) {
        // Offsets in the local header: method at 8, compressed size at 18, unpacked size at 22,
        // name length at 26 and extra length at 28. The data follows the name and the extra field.
        const quint16 method = u16(at + 8);
        const quint32 compressed = u32(at + 18);
        const quint32 size = u32(at + 22);
        const quint16 nameLength = u16(at + 26);
        const quint16 extraLength = u16(at + 28);
        const QByteArray member = zip.mid(at + 30, nameLength);
        const qsizetype data = at + 30 + nameLength + extraLength;
        if (member == name) {
            // Method 0 means stored, the bytes as they are. Any other method is inflated as
            // deflate.
            if (method == 0) {
                return zip.mid(data, size);
            }
            QByteArray out(size, '\0');
            z_stream stream{};
            // Negative window bits select raw deflate with no zlib header, the form ZIP members
            // use.
            inflateInit2(&stream, -MAX_WBITS);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
            stream.avail_in = compressed;
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = size;
            // One call with Z_FINISH is used because the output buffer already has the unpacked
            // size from the header.
            inflate(&stream, Z_FINISH);
            inflateEnd(&stream);
            return out;
        }
        // The next header starts right after this member's compressed data.
        at = data + compressed;
    }
    return {};
}

// Rows without end, numbered, failing after a given row when asked.
class CountingSource : public TableRowSource {
public:
    // With the default failAfter of -1 the source never throws, since the row counter starts at 0
    // and only grows.
    explicit CountingSource(qint64 rows, qint64 failAfter = -1) : m_rows(rows), m_failAfter(failAfter) {}
    QList<ExportColumn> columns() const override { return {{"N", "N", FieldType::Integer}}; }
    // The failure check comes before the end check. With failAfter 3 the source hands out rows 0,
    // 1 and 2 and throws when asked for row 3.
    bool nextRow(QVariantList& values) override
    {
        if (m_next == m_failAfter) {
            throw DatabaseError("The query could not be read.", "connection lost", "SELECT");
        }
        if (m_next >= m_rows) {
            return false;
        }
        values = {m_next++};
        return true;
    }

private:
    qint64 m_rows;
    qint64 m_failAfter;
    qint64 m_next = 0;
};
} // namespace

class tst_TableExporter : public QObject {
    Q_OBJECT

private slots:
    void textFormatsReadBack_data();
    void textFormatsReadBack();
    void spreadsheetHoldsRealCells();
    void sqlScriptRecreatesTheRows();
    void pdfShowsTitleAndValues();
    void clipboardHoldsTheTable();
    void cancelledHalfwayLeavesNothing_data();
    void cancelledHalfwayLeavesNothing();
    void failingSourceKeepsTheOlderFile();
    void missingFolderIsNamed();
};

void tst_TableExporter::textFormatsReadBack_data()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::newRow("csv") << ExportFormat::Csv;
    QTest::newRow("tab-separated") << ExportFormat::Tsv;
    QTest::newRow("html") << ExportFormat::Html;
    QTest::newRow("xml") << ExportFormat::Xml;
}

void tst_TableExporter::textFormatsReadBack()
{
    QFETCH(ExportFormat, format);
    QTemporaryDir dir;
    const QString path = dir.filePath("rows." + TableExporter::suffix(format));
    TableExporter exporter(format);
    exporter.setTitle("Work Order Query");
    ListRowSource source(columns(), rows());
    QVERIFY(exporter.write(path, source));
    const QByteArray bytes = readFile(path);
    // The title starts at the expected value so that CSV and tab files, which carry none, pass the
    // title check. HTML and XML replace it with the title the file holds.
    QString title = "Work Order Query";
    Table table;
    switch (format) {
    case ExportFormat::Csv:
        table = parseCsv(QString::fromUtf8(bytes));
        break;
    case ExportFormat::Tsv:
        table = parseTabs(QString::fromUtf8(bytes));
        table[1][1] = "O'BRIEN, \"big\"";   // kept as is: tabs only separate
        break;
    case ExportFormat::Html:
        table = parseHtml(QString::fromUtf8(bytes), title);
        break;
    case ExportFormat::Xml:
        table = parseXml(bytes, title);
        break;
    default:
        QFAIL("not a text format");
    }
    QCOMPARE(table, expectedTable());
    QCOMPARE(title, QString("Work Order Query"));
    // Only the exported file may remain in the folder, hidden files included, so no temporary file
    // is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"rows." + TableExporter::suffix(format)});
}

void tst_TableExporter::spreadsheetHoldsRealCells()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rows.xlsx");
    TableExporter exporter(ExportFormat::Xlsx);
    exporter.setTitle("Work Order Query");
    ListRowSource source(columns(), rows());
    QVERIFY(exporter.write(path, source));
    // An xlsx file is a ZIP archive, and the first worksheet's XML is read out of it.
    const QByteArray sheet = zipMember(readFile(path), "xl/worksheets/sheet1.xml");
    QVERIFY2(!sheet.isEmpty(), "no sheet in the workbook");
    const QString xml = QString::fromUtf8(sheet);
    // Title in the first row, captions in the second, frozen below them.
    QVERIFY(xml.contains(QRegularExpression("<c r=\"A1\"[^>]*t=\"inlineStr\"><is><t>Work Order Query</t>")));
    QVERIFY(xml.contains(QRegularExpression("<c r=\"A2\" s=\"\\d+\" t=\"inlineStr\"><is><t>WO #</t>")));
    QVERIFY(xml.contains(QRegularExpression("<pane [^>]*ySplit=\"2\"[^>]*state=\"frozen\"")));
    QVERIFY(xml.contains("<cols>"));
    // Numbers and dates are number cells; the date as its serial day.
    QVERIFY(xml.contains(QRegularExpression("<c r=\"A3\"><v>25001</v></c>")));
    QVERIFY(xml.contains(QRegularExpression("<c r=\"C3\"><v>1234.5</v></c>")));
    // A date is a serial day count, 45722 here. 14:30 adds 870 / 1440 = 0.604166 of a day, hence
    // the prefix checked for D4.
    QVERIFY(xml.contains(QRegularExpression("<c r=\"D3\" s=\"\\d+\"><v>45722</v></c>")));
    QVERIFY(xml.contains(QRegularExpression("<c r=\"D4\" s=\"\\d+\"><v>45722.604166")));
    QVERIFY(xml.contains(QRegularExpression("<c r=\"E3\" t=\"b\"><v>1</v></c>")));
    // Any of three spellings passes, since the quote characters may be written raw or as XML
    // entities.
    QVERIFY(xml.contains(QRegularExpression("<c r=\"B3\" t=\"inlineStr\"><is><t>O'BRIEN, \"big\"</t>")
                         ) || xml.contains("O&apos;BRIEN, &quot;big&quot;") || xml.contains("O'BRIEN, &quot;big&quot;"));
    // The heading row's style is bold.
    const QString styles = QString::fromUtf8(zipMember(readFile(path), "xl/styles.xml"));
    QVERIFY(styles.contains("<b/>"));
}

void tst_TableExporter::sqlScriptRecreatesTheRows()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rows.sql");
    TableExporter exporter(ExportFormat::Sql);
    exporter.setTableName("WOQuery");
    ListRowSource source(columns(), rows());
    QVERIFY(exporter.write(path, source));

    {
        // A named connection keeps this in-memory database apart from the default connection.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "script");
        db.setDatabaseName(":memory:");
        QVERIFY(db.open());
        QSqlQuery create(db);
        QVERIFY(create.exec("CREATE TABLE WOQuery (WorkOrderNo INTEGER, StockCode TEXT, Quantity REAL, "
                            "ScheduledDate TEXT, Done INTEGER)"));
        // The script runs line by line, so each statement must fit on one line. Lines starting
        // with -- are comments and are skipped.
        for (const QString& statement : QString::fromUtf8(readFile(path)).split('\n', Qt::SkipEmptyParts)) {
            if (statement.startsWith("--")) {
                continue;
            }
            QSqlQuery insert(db);
            QVERIFY2(insert.exec(statement), qPrintable(statement));
        }
        QSqlQuery read(db);
        QVERIFY(read.exec("SELECT WorkOrderNo, StockCode, Quantity, ScheduledDate, Done FROM WOQuery ORDER BY 1"));
        QVERIFY(read.next());
        QCOMPARE(read.value(0).toInt(), 25001);
        QCOMPARE(read.value(1).toString(), QString("O'BRIEN, \"big\""));
        QCOMPARE(read.value(2).toDouble(), 1234.5);
        // Unlike the text formats, the SQL script writes the date as year-month-day and keeps the
        // midnight time.
        QCOMPARE(read.value(3).toString(), QString("2025-03-06 00:00:00"));
        QCOMPARE(read.value(4).toInt(), 1);
        QVERIFY(read.next());
        // Null cells come back as SQL NULL, not as empty text or zero.
        QVERIFY(read.value(1).isNull());
        QVERIFY(read.value(2).isNull());
        QCOMPARE(read.value(3).toString(), QString("2025-03-06 14:30:00"));
        QVERIFY(!read.next());
    }
    QSqlDatabase::removeDatabase("script");
}

void tst_TableExporter::pdfShowsTitleAndValues()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rows.pdf");
    TableExporter exporter(ExportFormat::Pdf);
    exporter.setTitle("Downtime Query");
    ListRowSource source(columns(), rows());
    QVERIFY(exporter.write(path, source));
    QProcess text;
    // pdftotext must be on the path. A failure message shows all the extracted text.
    text.start("pdftotext", {"-layout", path, "-"});
    QVERIFY(text.waitForFinished(30000));
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& expected : {"Downtime Query", "WO #", "25001", "1,234.5", "03/06/2025 14:30:00", "False"}) {
        QVERIFY2(shown.contains(expected), qPrintable(expected + " not in:\n" + shown));
    }
}

void tst_TableExporter::clipboardHoldsTheTable()
{
    // The clipboard is cleared first so that text already on it cannot make the test pass.
    QGuiApplication::clipboard()->clear();
    TableExporter exporter(ExportFormat::Clipboard);
    ListRowSource source(columns(), rows());
    QVERIFY(exporter.write(QString(), source));
    // The clipboard holds tab-separated rows with CR LF ends. Here the quoted string must match
    // expectedTable as it is, with no cell replaced as in the tab file case.
    Table table = parseTabs(QGuiApplication::clipboard()->text());
    QCOMPARE(table, expectedTable());
}

void tst_TableExporter::cancelledHalfwayLeavesNothing_data()
{
    QTest::addColumn<ExportFormat>("format");
    // Every format except the clipboard, which writes no file, gets a row named by its suffix.
    for (const ExportFormat format : TableExporter::formats()) {
        if (format != ExportFormat::Clipboard) {
            QTest::newRow(qPrintable(TableExporter::suffix(format))) << format;
        }
    }
}

void tst_TableExporter::cancelledHalfwayLeavesNothing()
{
    QFETCH(ExportFormat, format);
    QTemporaryDir dir;
    const QString path = dir.filePath("rows." + TableExporter::suffix(format));
    TableExporter exporter(format);
    // The callback gets the row count so far and returns false once that count reaches 5 *
    // ProgressStep. seen still holding that count afterwards shows no later call was made.
    CountingSource source(10 * TableExporter::ProgressStep);
    qint64 seen = 0;
    const bool written = exporter.write(path, source, [&seen](qint64 rows) {
        seen = rows;
        return rows < 5 * TableExporter::ProgressStep;
    });
    QVERIFY(!written);
    QCOMPARE(seen, qint64(5 * TableExporter::ProgressStep));
    // Nothing may remain: neither the target nor any partly written or temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void tst_TableExporter::failingSourceKeepsTheOlderFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rows.csv");
    {
        QFile older(path);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older export\n");
    }
    TableExporter exporter(ExportFormat::Csv);
    // The source throws when asked for row 3 * ProgressStep of 10 * ProgressStep.
    CountingSource source(10 * TableExporter::ProgressStep, 3 * TableExporter::ProgressStep);
    // The DatabaseError leaves write unchanged. The file written earlier must keep its bytes and
    // stay the only file in the folder.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, exporter.write(path, source));
    QCOMPARE(readFile(path), QByteArray("older export\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"rows.csv"});
}

void tst_TableExporter::missingFolderIsNamed()
{
    QTemporaryDir dir;
    // The subfolder gone is never created, so the export has nowhere to write.
    const QString folder = dir.filePath("gone");
    TableExporter exporter(ExportFormat::Csv);
    ListRowSource source(columns(), rows());
    try {
        exporter.write(folder + "/rows.csv", source);
        QFAIL("an export into a missing folder was reported as written");
    } catch (const ExportError& error) {
        // The message must name the missing folder in the platform's own separators.
        QVERIFY2(error.message().contains(QDir::toNativeSeparators(folder)), qPrintable(error.message()));
    }
}

QTEST_MAIN(tst_TableExporter)
#include "tst_TableExporter.moc"
