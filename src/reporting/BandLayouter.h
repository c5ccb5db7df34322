#pragma once

#include "ReportFieldText.h"
#include "ReportLayout.h"
#include "ReportPage.h"

#include <QHash>
#include <QList>

namespace torvel {

class ReportDataSet;

// One pass of laying a report out into pages. Bands print in layout order:
// a master band once per row of its dataset, then each detail that follows
// it (its header first) once per row; a detail that runs onto the next page
// repeats its header there. Page header and footer go on every page, the
// summary once at the end. A master without rows prints nothing of its
// section; a master with rows prints even when its details are empty.
class BandLayouter {
public:
    BandLayouter(const ReportLayout& layout, const QHash<QString, const ReportDataSet*>& datasets, int totalPages);

    QList<ReportPage> run();

private:
    struct Detail {
        const ReportBand* header = nullptr;
        const ReportBand* data = nullptr;
    };
    struct Section {
        const ReportBand* master = nullptr;
        QList<Detail> details;
    };
    struct PlacedObject {
        const ReportObject* object;
        QRectF rect; // units, from the band's top
        ReportPageItem item;
    };

    QList<Section> sections() const;
    int rowCount(const QString& dataset) const;
    void printSection(const Section& section);
    void printDetail(const Detail& detail);
    // The band as it prints now, grown to its content; its height in units.
    double arrange(const ReportBand& band, QList<PlacedObject>& placed) const;
    ReportPageItem itemFor(const ReportBand& band, const ReportObject& object, const QRectF& rect) const;
    bool fits(double height) const { return m_y + height <= m_contentBottom + 0.01; }
    void place(const ReportBand& band);
    void placeAt(const ReportBand& band, double top);
    void placeArranged(QList<PlacedObject>& placed, double height);
    void placeSplitting(QList<PlacedObject>& placed, double height);
    static double lineCut(const ReportPageItem& item, double cut);
    void startPage();
    void finishPage();
    bool pageHasContent() const { return m_y > m_contentTop + 0.01; }

    const ReportLayout& m_layout;
    QHash<QString, const ReportDataSet*> m_datasets; // by name in lower case
    ReportFieldText m_fields;
    ReportPosition m_position;
    QList<const ReportBand*> m_pageHeaders;
    QList<const ReportBand*> m_pageFooters;
    QList<const ReportBand*> m_summaries;
    QList<ReportPage> m_pages;
    QSizeF m_paper;
    double m_left = 0;
    double m_contentTop = 0;
    double m_contentBottom = 0;
    double m_y = 0;
    bool m_pageOpen = false;
};

} // namespace torvel
