#pragma once

#include "ReportPage.h"

#include <QDialog>
#include <QList>
#include <QPrinter>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QSpinBox;
class QToolBar;

namespace torvel {

class PreviewPageView;

// The modal preview of laid-out pages: page navigation, zoom (fit width, fit
// page, 50 to 400 %), find, an outline of the pages, page setup, print and
// export to PDF and PNG.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(QList<ReportPage> pages, const QString& title, QWidget* parent = nullptr);

    int pageCount() const { return int(m_pages.size()); }
    int currentPage() const { return m_current; } // from 0
    void showPage(int index);
    // Zoom choices by their text ("Fit width", "Fit page", "100 %").
    void setZoomChoice(const QString& choice);
    double zoom() const;
    // The next page from the current one (wrapping) whose texts contain the text; false when none.
    bool findNext(const QString& text);
    void exportPdf(const QString& path);
    // One file per page: the name itself for one page, name-N.png for more.
    void exportPng(const QString& path);
    QPrinter& printer() { return m_printer; }
    const QList<ReportPage>& pages() const { return m_pages; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildToolbar();
    void applyZoom();
    void print();
    void pageSetup();
    void askPdf();
    void askPng();
    void updateNavigation();

    QList<ReportPage> m_pages;
    QString m_title;
    int m_current = 0;
    QPrinter m_printer;
    QToolBar* m_toolbar = nullptr;
    QSpinBox* m_pageNumber = nullptr;
    QLabel* m_pageTotal = nullptr;
    QComboBox* m_zoom = nullptr;
    QLineEdit* m_find = nullptr;
    QListWidget* m_outline = nullptr;
    QScrollArea* m_scroll = nullptr;
    PreviewPageView* m_view = nullptr;
};

} // namespace torvel
