#pragma once

#include "ExportWriter.h"

#include <QList>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace torvel {

// An Excel workbook of one sheet: the title in the first row, the captions
// in bold in the second (frozen), then the rows, numbers and dates as real
// cells. Written row by row (the library keeps only the current row).
class XlsxTableWriter : public ExportWriter {
public:
    explicit XlsxTableWriter(const QString& path);
    ~XlsxTableWriter() override;
    void begin(const QList<ExportColumn>& columns, const QString& title) override;
    void row(const QVariantList& values) override;
    void finish() override;

    // Rows a sheet holds, the title and heading rows included.
    static constexpr int MaxSheetRows = 1048576;

private:
    void check(int error) const;
    void noteWidth(int column, qsizetype characters);

    QString m_path;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_bold = nullptr;
    lxw_format* m_date = nullptr;
    lxw_format* m_dateTime = nullptr;
    lxw_format* m_title = nullptr;
    QList<ExportColumn> m_columns;
    QList<qsizetype> m_widths;
    int m_row = 0;
};

} // namespace torvel
