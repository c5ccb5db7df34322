#pragma once

#include "ParetoFigures.h"

#include <QDialog>

class QChart;
class QChartView;

namespace torvel {

// A Pareto chart in a window: bars in descending order, the cumulative
// percentage as a line on a second axis and a mark at 80 %; it prints and
// saves as PNG.
class ParetoChartDialog : public QDialog {
    Q_OBJECT
public:
    ParetoChartDialog(const QString& title, const QString& valueTitle, const QList<ParetoEntry>& entries,
                      QWidget* parent = nullptr);

    const QList<ParetoBar>& bars() const { return m_bars; }
    QChartView* chartView() const { return m_view; }
    bool saveImage(const QString& path) const;
    void print();

private:
    void saveAs();

    QList<ParetoBar> m_bars;
    QChartView* m_view;
};

} // namespace torvel
