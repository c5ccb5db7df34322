#pragma once

#include <QFont>
#include <QString>

class QModelIndex;
class QPrinter;

namespace torvel {

class DataGrid;

// Prints a DataGrid under a title: the rows that pass the grid's filters, in
// its display order and grouping (a line per group), the columns shown, in
// the order shown. The title in Times New Roman bold 14 point and the grid in
// Times New Roman 8 point unless set otherwise.
class GridPrinter {
public:
    explicit GridPrinter(const DataGrid& grid);

    void setFonts(const QFont& title, const QFont& grid);
    const QFont& titleFont() const { return m_titleFont; }
    const QFont& gridFont() const { return m_gridFont; }

    // The page as printed, as an HTML document.
    QString toHtml(const QString& title) const;
    void print(QPrinter& printer, const QString& title) const;

private:
    QList<int> shownColumns() const;
    void writeRows(QString& html, const QModelIndex& parent, const QList<int>& columns) const;

    const DataGrid& m_grid;
    QFont m_titleFont;
    QFont m_gridFont;
};

} // namespace torvel
