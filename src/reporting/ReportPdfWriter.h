#pragma once

#include "ReportPage.h"

#include <QList>
#include <QString>

namespace torvel {

// Writes laid-out pages to a PDF file. The file appears complete or not at
// all: it is written under a temporary name beside the target and renamed.
// Throws std::runtime_error with the reason when it cannot be written.
class ReportPdfWriter {
public:
    static void write(const QList<ReportPage>& pages, const QString& path, const QString& title = {});
};

} // namespace torvel
