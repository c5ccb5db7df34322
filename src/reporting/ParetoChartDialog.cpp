/*
 * Builds a Qt Charts Pareto window from ParetoFigures::bars. A bar series of values sits on a left
 * value axis, and a cumulative-percent line and a flat dashed mark line sit on a right 0–100 axis,
 * all sharing the bottom category axis. Print renders the chart view onto a landscape printer
 * after a print dialog, and Save as PNG grabs the view's pixels. Both dialogs and the error
 * message go through Prompter::current().
 */
#include "ParetoChartDialog.h"

#include "widgets/Prompter.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineSeries>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

namespace torvel {

ParetoChartDialog::ParetoChartDialog(const QString& title, const QString& valueTitle,
                                     const QList<ParetoEntry>& entries, QWidget* parent)
    : QDialog(parent), m_bars(ParetoFigures::bars(entries)), m_view(new QChartView(this))
{
    setWindowTitle(title);
    resize(800, 560);
    auto* chart = new QChart;
    chart->setTitle(title);
    auto* set = new QBarSet(valueTitle);
    auto* cumulative = new QLineSeries;
    cumulative->setName(tr("Cumulative %"));
    auto* mark = new QLineSeries;
    mark->setName(QStringLiteral("%1 %").arg(ParetoFigures::MarkPercent));
    QStringList categories;
    double highest = 0;
    // Bar i occupies category i, so cumulative points use x = i to sit on the bar centres.
    for (qsizetype i = 0; i < m_bars.size(); ++i) {
        const ParetoBar& bar = m_bars.at(i);
        *set << bar.value;
        categories << bar.category;
        cumulative->append(double(i), bar.cumulativePercent);
        highest = qMax(highest, bar.value);
    }
    // The mark spans from the left edge of the first category to the right edge of the last. E.g.
    // 4 bars give -0.5 to 3.5, and with no bars qMax keeps it at -0.5 to 0.5.
    mark->append(-0.5, ParetoFigures::MarkPercent);
    mark->append(qMax<double>(0.5, double(m_bars.size()) - 0.5), ParetoFigures::MarkPercent);
    auto* bars = new QBarSeries;
    bars->append(set);
    chart->addSeries(bars);
    chart->addSeries(cumulative);
    chart->addSeries(mark);

    auto* categoryAxis = new QBarCategoryAxis;
    categoryAxis->append(categories);
    auto* valueAxis = new QValueAxis;
    // Leaves 10 % headroom above the tallest bar, e.g. 50 gives 55. With all-zero values or no
    // bars the range is 0 to 1, so it is never empty.
    valueAxis->setRange(0, highest > 0 ? highest * 1.1 : 1);
    valueAxis->setTitleText(valueTitle);
    auto* percentAxis = new QValueAxis;
    percentAxis->setRange(0, 100);
    // The printf-style format yields labels such as "40 %".
    percentAxis->setLabelFormat(QStringLiteral("%d %%"));
    chart->addAxis(categoryAxis, Qt::AlignBottom);
    chart->addAxis(valueAxis, Qt::AlignLeft);
    chart->addAxis(percentAxis, Qt::AlignRight);
    // Each series attaches to the shared category axis plus its own value axis. The axes must
    // already be in the chart, which is why the addAxis calls come first.
    bars->attachAxis(categoryAxis);
    bars->attachAxis(valueAxis);
    cumulative->attachAxis(categoryAxis);
    cumulative->attachAxis(percentAxis);
    mark->attachAxis(categoryAxis);
    mark->attachAxis(percentAxis);
    QPen dashed(Qt::red);
    dashed.setStyle(Qt::DashLine);
    mark->setPen(dashed);

    m_view->setObjectName(QStringLiteral("ParetoChartView"));
    m_view->setChart(chart);
    m_view->setRenderHint(QPainter::Antialiasing);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* printButton = buttons->addButton(tr("Print"), QDialogButtonBox::ActionRole);
    printButton->setObjectName(QStringLiteral("ChartPrintButton"));
    QPushButton* saveButton = buttons->addButton(tr("Save as PNG..."), QDialogButtonBox::ActionRole);
    saveButton->setObjectName(QStringLiteral("ChartSaveButton"));
    connect(printButton, &QPushButton::clicked, this, &ParetoChartDialog::print);
    connect(saveButton, &QPushButton::clicked, this, &ParetoChartDialog::saveAs);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addWidget(buttons);
}

bool ParetoChartDialog::saveImage(const QString& path) const
{
    // Captures the view at its current on-screen size; returns false when the file cannot be
    // written.
    return m_view->grab().save(path, "PNG");
}

void ParetoChartDialog::saveAs()
{
    const QString path = QFileDialog::getSaveFileName(this, windowTitle(), windowTitle() + QStringLiteral(".png"),
                                                      tr("PNG images (*.png)"));
    // An empty path means the user cancelled, so no error is shown.
    if (!path.isEmpty() && !saveImage(path)) {
        Prompter::current().message(tr("%1 cannot be written.").arg(path), Prompter::Icon::Error);
    }
}

void ParetoChartDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (Prompter::current().exec(dialog) != QDialog::Accepted) {
        return;
    }
    // render scales the view to the printer page, keeping its aspect ratio. The painter ends when
    // it goes out of scope, which finishes the print job.
    QPainter painter(&printer);
    m_view->render(&painter);
}

} // namespace torvel
