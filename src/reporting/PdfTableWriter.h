#pragma once

#include "ExportWriter.h"

#include <QFont>
#include <QPageLayout>
#include <memory>

class QPainter;
class QPdfWriter;

namespace torvel {

// A PDF of the table: the title on the first page, the captions repeated at
// the top of every page, a line per row; cells too long for their column are
// cut with an ellipsis. Pages are drawn as the rows come.
class PdfTableWriter : public ExportWriter {
public:
    PdfTableWriter(const QString& path, QPageLayout::Orientation orientation);
    ~PdfTableWriter() override;
    void begin(const QList<ExportColumn>& columns, const QString& title) override;
    void row(const QVariantList& values) override;
    void finish() override;

private:
    void drawHeading();
    void drawCells(const QStringList& texts, bool bold);
    void ensureRoom();

    QString m_path;
    QPageLayout::Orientation m_orientation;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    QList<ExportColumn> m_columns;
    QList<int> m_columnLefts;
    QList<int> m_columnWidths;
    QFont m_titleFont;
    QFont m_gridFont;
    int m_lineHeight = 0;
    int m_y = 0;
};

} // namespace torvel
