#pragma once

#include <QPageLayout>
#include <QString>

class QPrinter;
class QWidget;

namespace torvel {

class DataGrid;

// The page of a grid printout: Letter, 0.5 in margins, the given orientation.
QPageLayout gridPageLayout(QPageLayout::Orientation orientation);
// Sets a printer up for a grid printout.
void setUpGridPrinter(QPrinter& printer, QPageLayout::Orientation orientation);
// The modal print preview of a grid under a title (through the Prompter), from
// which the user pages, zooms, sets up the page, prints or saves a PDF.
void showGridPrintPreview(const DataGrid& grid, const QString& title, QPageLayout::Orientation orientation,
                          QWidget* parent);

} // namespace torvel
