/*
 * Shows a modal print preview of a grid on a Letter page with half-inch margins. Each time the
 * dialog needs its pages, it emits paintRequested, and a GridPrinter renders the grid under the
 * title into the printer it passes.
 */
#include "GridPrintPreview.h"

#include "GridPrinter.h"

#include "widgets/Prompter.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace torvel {

QPageLayout gridPageLayout(QPageLayout::Orientation orientation)
{
    return QPageLayout(QPageSize(QPageSize::Letter), orientation, QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
}

void setUpGridPrinter(QPrinter& printer, QPageLayout::Orientation orientation)
{
    printer.setPageLayout(gridPageLayout(orientation));
}

void showGridPrintPreview(const DataGrid& grid, const QString& title, QPageLayout::Orientation orientation,
                          QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpGridPrinter(printer, orientation);
    printer.setDocName(title);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(QStringLiteral("GridPrintPreview"));
    preview.setWindowTitle(title);
    const GridPrinter gridPrinter(grid);
    // The lambda captures gridPrinter and title by reference, which holds only because exec blocks
    // until the dialog closes, while both are still alive.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&gridPrinter, &title](QPrinter* target) { gridPrinter.print(*target, title); });
    Prompter::current().exec(preview);
}

} // namespace torvel
