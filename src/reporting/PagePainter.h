#pragma once

#include "ReportPage.h"

#include <QList>
#include <QString>

class QImage;
class QPainter;
class QPagedPaintDevice;

namespace torvel {

// Draws laid-out pages. The preview, the printer, the PDF writer and the PNG
// export all go through paint(), so what is seen is what prints.
class PagePainter {
public:
    // Draws the page with its top left corner at the painter's origin, one
    // report unit being `scale` device pixels. Found texts are marked.
    static void paint(QPainter& painter, const ReportPage& page, double scale, const QString& highlight = {});
    // One page per sheet; the device's page size follows each page.
    static void paintAll(QPagedPaintDevice& device, const QList<ReportPage>& pages);
    // Each page fitted into the device's printable area as its page setup
    // has it, pages `first` to `last` (from 1; 0 for all).
    static void paintFitted(QPagedPaintDevice& device, const QList<ReportPage>& pages, int first = 0, int last = 0);
    static QImage image(const ReportPage& page, double dotsPerInch);
};

} // namespace torvel
