/*
 * Writes pages to a PDF through QSaveFile and PagePainter, throwing std::runtime_error with the
 * path and the device's error text when opening or committing fails.
 */
#include "ReportPdfWriter.h"

#include "PagePainter.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>
#include <stdexcept>

namespace torvel {

void ReportPdfWriter::write(const QList<ReportPage>& pages, const QString& path, const QString& title)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("Torvel Production Control"));
        // Without a title, "/out/plan.a.pdf" is titled "plan.a".
        writer.setTitle(title.isEmpty() ? QFileInfo(path).completeBaseName() : title);
        PagePainter::paintAll(writer, pages);
    }
    if (!file.commit()) {
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    }
}

} // namespace torvel
