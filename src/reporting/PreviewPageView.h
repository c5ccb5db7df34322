#pragma once

#include "ReportPage.h"

#include <QWidget>

namespace torvel {

// One laid-out page on the screen at a zoom factor (1.0 = true size).
class PreviewPageView : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPageView(QWidget* parent = nullptr);

    void setPage(const ReportPage* page);
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    void setHighlight(const QString& text);
    QSize sizeHint() const override;
    // The zoom at which the page fills the width or the whole of an area.
    double zoomToFit(const QSize& area, bool wholePage) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double scale() const;

    const ReportPage* m_page = nullptr;
    double m_zoom = 1.0;
    QString m_highlight;
};

} // namespace torvel
