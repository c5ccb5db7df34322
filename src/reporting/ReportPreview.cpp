/*
 * A modal dialog that shows laid-out pages one at a time through PreviewPageView inside a scroll
 * area. It offers toolbar navigation, a page list, zoom, find, print, page setup and PDF and PNG
 * export. m_current is the single page index: showPage() clamps it and then updateNavigation()
 * syncs the spin box and the page list without letting them call back. Zoom is applied again when
 * the combo changes or, for the two fit choices, when the dialog is resized. The export actions
 * ask for a path and show thrown errors in a message, while exportPdf() and exportPng() let their
 * errors escape to the caller.
 */
#include "ReportPreview.h"

#include "PagePainter.h"
#include "PreviewPageView.h"
#include "ReportPdfWriter.h"
#include "ReportUnits.h"

#include "widgets/Prompter.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <stdexcept>

namespace torvel {

namespace {

// Read each time: the two named choices are in the interface language.
QStringList zoomChoices()
{
    return {
        ReportPreview::tr("Fit width"), ReportPreview::tr("Fit page"), QStringLiteral("50 %"),  QStringLiteral("75 %"),
        QStringLiteral("100 %"),        QStringLiteral("150 %"),       QStringLiteral("200 %"), QStringLiteral("400 %"),
    };
}

} // namespace

ReportPreview::ReportPreview(QList<ReportPage> pages, const QString& title, QWidget* parent)
    : QDialog(parent), m_pages(std::move(pages)), m_title(title), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(title);
    setModal(true);
    resize(900, 760);
    // Only the first page's size sets the printer's paper, converted from report units to
    // millimetres. The page is landscape when it is wider than tall, and it has zero margins so
    // the paper matches the page.
    if (!m_pages.isEmpty()) {
        const QSizeF size = m_pages.first().size;
        m_printer.setPageLayout(QPageLayout(
            QPageSize(QSizeF(ReportUnits::toMillimetres(size.width()), ReportUnits::toMillimetres(size.height())),
                      QPageSize::Millimeter, QString(), QPageSize::FuzzyOrientationMatch),
            size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    }
    m_printer.setDocName(title);

    m_view = new PreviewPageView;
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("PreviewScroll"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setWidget(m_view);

    m_outline = new QListWidget;
    m_outline->setObjectName(QStringLiteral("PreviewOutline"));
    for (int i = 0; i < m_pages.size(); ++i) {
        m_outline->addItem(tr("Page %1").arg(i + 1));
    }
    // currentRowChanged reports -1 when no row is current, and there is no page to show for that.
    connect(m_outline, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) {
            showPage(row);
        }
    });

    auto* splitter = new QSplitter;
    splitter->addWidget(m_outline);
    splitter->addWidget(m_scroll);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({140, 760});

    buildToolbar();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolbar);
    layout->addWidget(splitter, 1);

    // The combo already holds "Fit width" from buildToolbar(); setting "100 %" fires
    // currentTextChanged, which runs applyZoom() before the first page is shown.
    m_zoom->setCurrentText(QStringLiteral("100 %"));
    showPage(0);
}

void ReportPreview::buildToolbar()
{
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("PreviewToolbar"));
    // slot is generic, so it accepts both member functions such as &ReportPreview::print and
    // capturing lambdas.
    auto addAction = [this](const QString& name, const QString& text, QStyle::StandardPixmap icon, auto slot) {
        QAction* action = m_toolbar->addAction(style()->standardIcon(icon), text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    addAction(QStringLiteral("PrintAction"), tr("Print"), QStyle::SP_DialogSaveButton, &ReportPreview::print);
    addAction(QStringLiteral("PageSetupAction"), tr("Page Setup"), QStyle::SP_FileDialogDetailedView,
              &ReportPreview::pageSetup);
    addAction(QStringLiteral("ExportPdfAction"), tr("Export to PDF"), QStyle::SP_DriveFDIcon, &ReportPreview::askPdf);
    addAction(QStringLiteral("ExportPngAction"), tr("Export to PNG"), QStyle::SP_FileIcon, &ReportPreview::askPng);
    m_toolbar->addSeparator();
    addAction(QStringLiteral("FirstPageAction"), tr("First Page"), QStyle::SP_MediaSkipBackward, [this] { showPage(0); });
    // On the first page this asks for index -1, which showPage() clamps back to 0; Next on the
    // last page is clamped the same way.
    addAction(QStringLiteral("PriorPageAction"), tr("Prior Page"), QStyle::SP_MediaSeekBackward,
              [this] { showPage(m_current - 1); });
    m_pageNumber = new QSpinBox;
    m_pageNumber->setObjectName(QStringLiteral("PageNumber"));
    // The lower bound of the range stays 1 even with no pages, because a range of 1 to 0 would be
    // invalid.
    m_pageNumber->setRange(1, qMax(1, pageCount()));
    connect(m_pageNumber, &QSpinBox::valueChanged, this, [this](int number) { showPage(number - 1); });
    m_toolbar->addWidget(m_pageNumber);
    // The total is written once, because the page list never changes after construction.
    m_pageTotal = new QLabel(tr(" of %1 ").arg(pageCount()));
    m_toolbar->addWidget(m_pageTotal);
    addAction(QStringLiteral("NextPageAction"), tr("Next Page"), QStyle::SP_MediaSeekForward,
              [this] { showPage(m_current + 1); });
    addAction(QStringLiteral("LastPageAction"), tr("Last Page"), QStyle::SP_MediaSkipForward,
              [this] { showPage(pageCount() - 1); });
    m_toolbar->addSeparator();
    m_zoom = new QComboBox;
    m_zoom->setObjectName(QStringLiteral("ZoomChoice"));
    m_zoom->addItems(zoomChoices());
    connect(m_zoom, &QComboBox::currentTextChanged, this, &ReportPreview::applyZoom);
    m_toolbar->addWidget(m_zoom);
    m_toolbar->addSeparator();
    m_find = new QLineEdit;
    m_find->setObjectName(QStringLiteral("FindText"));
    m_find->setPlaceholderText(tr("Find"));
    m_find->setMaximumWidth(160);
    m_toolbar->addWidget(m_find);
    QAction* findAction = addAction(QStringLiteral("FindNextAction"), tr("Find Next"), QStyle::SP_FileDialogContentsView,
                                    [this] {
                                        if (!findNext(m_find->text())) {
                                            Prompter::current().message(tr("\"%1\" was not found.").arg(m_find->text()));
                                        }
                                    });
    // Enter in the find box runs the same action as the Find Next button, including its not-found
    // message.
    connect(m_find, &QLineEdit::returnPressed, findAction, &QAction::trigger);
    QAction* outline = m_toolbar->addAction(tr("Outline"));
    outline->setObjectName(QStringLiteral("OutlineAction"));
    outline->setCheckable(true);
    outline->setChecked(true);
    connect(outline, &QAction::toggled, this, [this](bool shown) { m_outline->setVisible(shown); });
    m_toolbar->addSeparator();
    QAction* close = m_toolbar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), tr("Close"));
    close->setObjectName(QStringLiteral("CloseAction"));
    connect(close, &QAction::triggered, this, &QDialog::accept);
}

void ReportPreview::showPage(int index)
{
    if (m_pages.isEmpty()) {
        // With no pages the view is cleared, m_current stays 0 and the navigation controls are
        // left untouched.
        m_view->setPage(nullptr);
        return;
    }
    // For example, with 5 pages index 7 becomes 4 and index -1 becomes 0.
    m_current = qBound(0, index, pageCount() - 1);
    m_view->setPage(&m_pages.at(m_current));
    updateNavigation();
}

void ReportPreview::updateNavigation()
{
    // Without these blockers, setting the spin box or the current row would emit signals that call
    // showPage() again.
    const QSignalBlocker spinBlocker(m_pageNumber);
    const QSignalBlocker outlineBlocker(m_outline);
    m_pageNumber->setValue(m_current + 1);
    m_outline->setCurrentRow(m_current);
}

void ReportPreview::setZoomChoice(const QString& choice)
{
    m_zoom->setCurrentText(choice);
    applyZoom();
}

double ReportPreview::zoom() const
{
    return m_view->zoom();
}

void ReportPreview::applyZoom()
{
    const QString choice = m_zoom->currentText();
    const QSize area = m_scroll->viewport()->size();
    // The choice is compared with freshly translated names, so both fit choices are recognised in
    // the interface language.
    if (choice == zoomChoices().at(0)) {
        m_view->setZoom(m_view->zoomToFit(area, false));
    } else if (choice == zoomChoices().at(1)) {
        m_view->setZoom(m_view->zoomToFit(area, true));
    } else {
        // For example, "150 %" becomes "150", then 150 / 100 = 1.5.
        m_view->setZoom(QString(choice).remove(QStringLiteral(" %")).toDouble() / 100.0);
    }
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Indexes 0 and 1 are the fit choices, whose zoom depends on the viewport size. The null check
    // covers resize events that arrive before the combo exists.
    if (m_zoom && m_zoom->currentIndex() < 2) {
        applyZoom();
    }
}

bool ReportPreview::findNext(const QString& text)
{
    // The highlight is set before the empty check, so an empty search also reaches the view.
    m_view->setHighlight(text);
    if (text.isEmpty() || m_pages.isEmpty()) {
        return false;
    }
    // The search starts with the page after the current one and reaches the current page last.
    // With 3 pages and current page 1, it checks pages 2, 0, then 1.
    for (int step = 1; step <= pageCount(); ++step) {
        const int index = (m_current + step) % pageCount();
        for (const QString& shown : m_pages.at(index).texts()) {
            if (shown.contains(text, Qt::CaseInsensitive)) {
                showPage(index);
                return true;
            }
        }
    }
    return false;
}

void ReportPreview::print()
{
    // The full range is preselected as the dialog's default; paintFitted() later gets the range
    // the user kept or chose, counted from 1.
    m_printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&m_printer, this);
    dialog.setMinMax(1, qMax(1, pageCount()));
    if (Prompter::current().exec(dialog) != QDialog::Accepted) {
        return;
    }
    PagePainter::paintFitted(m_printer, m_pages, m_printer.fromPage(), m_printer.toPage());
}

void ReportPreview::pageSetup()
{
    QPageSetupDialog dialog(&m_printer, this);
    Prompter::current().exec(dialog);
}

void ReportPreview::exportPdf(const QString& path)
{
    ReportPdfWriter::write(m_pages, path, m_title);
}

void ReportPreview::exportPng(const QString& path)
{
    const QFileInfo target(path);
    for (int i = 0; i < pageCount(); ++i) {
        // For a single page the chosen name is used. Otherwise "/out/order.png" with 3 pages gives
        // order-1.png to order-3.png in the same folder, and the chosen name itself is not
        // written.
        const QString file = pageCount() == 1
                                 ? path
                                 : target.dir().filePath(QStringLiteral("%1-%2.png").arg(target.completeBaseName()).arg(i + 1));
        if (!PagePainter::image(m_pages.at(i), 150).save(file, "PNG")) {
            // The first failing page stops the export; the files of the pages before it stay on
            // disk.
            throw std::runtime_error(tr("%1 cannot be written.").arg(file).toStdString());
        }
    }
}

void ReportPreview::askPdf()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Export to PDF"), m_title + QStringLiteral(".pdf"),
                                                      tr("PDF files (*.pdf)"));
    // An empty path means the user cancelled the file dialog.
    if (path.isEmpty()) {
        return;
    }
    try {
        exportPdf(path);
    } catch (const std::runtime_error& error) {
        // Errors from the writer become an error message here instead of leaving the dialog.
        Prompter::current().message(QString::fromStdString(error.what()), Prompter::Icon::Error);
    }
}

void ReportPreview::askPng()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Export to PNG"), m_title + QStringLiteral(".png"),
                                                      tr("PNG images (*.png)"));
    if (path.isEmpty()) {
        return;
    }
    try {
        exportPng(path);
    } catch (const std::runtime_error& error) {
        Prompter::current().message(QString::fromStdString(error.what()), Prompter::Icon::Error);
    }
}

} // namespace torvel
