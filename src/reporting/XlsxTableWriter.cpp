/*
 * Writes one worksheet with libxlsxwriter in constant-memory mode. begin creates the workbook, its
 * formats and the title and heading rows. row writes the next row's cells, typed by value and
 * column type. finish sets the column widths and closes the workbook, which completes the file.
 * Each library error reported through check becomes an ExportError, and column widths grow with
 * the widest value seen.
 */
#include "XlsxTableWriter.h"

#include "ExportError.h"
#include "ExportValueFormat.h"

#include <QDateTime>

#include <xlsxwriter.h>

namespace torvel {

namespace {
// Cell text longer than this is cut, and column widths stop at MaxColumnWidth characters.
constexpr qsizetype MaxCellText = 32767;
constexpr qsizetype MaxColumnWidth = 60;
} // namespace

XlsxTableWriter::XlsxTableWriter(const QString& path) : m_path(path) {}

XlsxTableWriter::~XlsxTableWriter()
{
    // m_workbook is non-null only between begin and finish, so this closes a workbook whose export
    // was cancelled or failed.
    if (m_workbook) {
        workbook_close(m_workbook);   // an unfinished file; the exporter discards it
    }
}

void XlsxTableWriter::check(int error) const
{
    if (error != LXW_NO_ERROR) {
        throw ExportError(QStringLiteral("The spreadsheet %1 could not be written: %2")
                              .arg(m_path, QString::fromUtf8(lxw_strerror(lxw_error(error)))));
    }
}

void XlsxTableWriter::noteWidth(int column, qsizetype characters)
{
    // Widths only grow, and they are capped: a 100-character text sets 60. A column index beyond
    // those counted in begin is ignored.
    if (column < m_widths.size() && characters > m_widths[column]) {
        m_widths[column] = qMin(characters, MaxColumnWidth);
    }
}

void XlsxTableWriter::begin(const QList<ExportColumn>& columns, const QString& title)
{
    m_columns = columns;
    lxw_workbook_options options{};
    // In constant-memory mode rows must be written in increasing order, which m_row keeps.
    options.constant_memory = LXW_TRUE;
    const QByteArray path = m_path.toUtf8();
    m_workbook = workbook_new_opt(path.constData(), &options);
    if (!m_workbook) {
        throw ExportError(QStringLiteral("The spreadsheet %1 could not be created.").arg(m_path));
    }
    m_sheet = workbook_add_worksheet(m_workbook, nullptr);
    m_bold = workbook_add_format(m_workbook);
    format_set_bold(m_bold);
    m_title = workbook_add_format(m_workbook);
    format_set_bold(m_title);
    format_set_font_size(m_title, 14);
    m_date = workbook_add_format(m_workbook);
    format_set_num_format(m_date, "mm/dd/yyyy");
    m_dateTime = workbook_add_format(m_workbook);
    format_set_num_format(m_dateTime, "mm/dd/yyyy hh:mm:ss");

    check(worksheet_write_string(m_sheet, 0, 0, title.toUtf8().constData(), m_title));
    for (int i = 0; i < columns.size(); ++i) {
        check(worksheet_write_string(m_sheet, 1, lxw_col_t(i), columns.at(i).caption.toUtf8().constData(), m_bold));
        // The starting width is the caption's length plus 2, and at least 8: "No" gives 8, and
        // "Purchase Date" gives 15.
        m_widths << qMax<qsizetype>(8, columns.at(i).caption.size() + 2);
    }
    worksheet_freeze_panes(m_sheet, 2, 0);
    // Data starts on the third row (index 2), below the title and the heading.
    m_row = 2;
}

void XlsxTableWriter::row(const QVariantList& values)
{
    // m_row counts the title and heading rows, so the message offers MaxSheetRows − 2 data rows.
    if (m_row >= MaxSheetRows) {
        throw ExportError(QStringLiteral("A spreadsheet holds at most %1 rows; export the rest to another format.")
                              .arg(MaxSheetRows - 2));
    }
    for (int i = 0; i < m_columns.size(); ++i) {
        const FieldType type = m_columns.at(i).type;
        const QVariant value = ExportValueFormat::typed(values.value(i), type);
        // A NULL leaves its cell empty.
        if (value.isNull()) {
            continue;
        }
        const lxw_col_t column = lxw_col_t(i);
        if (value.typeId() == QMetaType::QDateTime) {
            const QDateTime when = value.toDateTime();
            lxw_datetime cell{when.date().year(), when.date().month(), when.date().day(),
                              when.time().hour(), when.time().minute(), double(when.time().second())};
            // A time of exactly midnight is written with the date-only format at width 12, and any
            // other time at width 20. Seconds are written whole and milliseconds are dropped.
            const bool midnight = when.time() == QTime(0, 0);
            check(worksheet_write_datetime(m_sheet, lxw_row_t(m_row), column, &cell, midnight ? m_date : m_dateTime));
            noteWidth(i, midnight ? 12 : 20);
            continue;
        }
        bool number = false;
        double figure = 0;
        if (type == FieldType::Float || type == FieldType::Integer || type == FieldType::SmallInt
            || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int
            || value.typeId() == QMetaType::LongLong) {
            figure = value.toDouble(&number);
        }
        if (number) {
            check(worksheet_write_number(m_sheet, lxw_row_t(m_row), column, figure, nullptr));
            noteWidth(i, QString::number(figure, 'g', 15).size() + 2);
        } else if (value.typeId() == QMetaType::Bool) {
            check(worksheet_write_boolean(m_sheet, lxw_row_t(m_row), column, value.toBool(), nullptr));
        } else {
            const QString text = ExportValueFormat::text(value, type).left(MaxCellText);
            check(worksheet_write_string(m_sheet, lxw_row_t(m_row), column, text.toUtf8().constData(), nullptr));
            noteWidth(i, text.size() + 2);
        }
    }
    ++m_row;
}

void XlsxTableWriter::finish()
{
    for (int i = 0; i < m_widths.size(); ++i) {
        worksheet_set_column(m_sheet, lxw_col_t(i), lxw_col_t(i), double(m_widths.at(i)), nullptr);
    }
    // The member is cleared before closing, so the destructor cannot close the workbook again even
    // when check throws.
    lxw_workbook* workbook = m_workbook;
    m_workbook = nullptr;
    check(workbook_close(workbook));
}

} // namespace torvel
