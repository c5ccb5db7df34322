#pragma once

#include "ReportLayout.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTextDocument>
#include <memory>

namespace torvel {

// One thing on a laid-out page, in report units (ReportUnits.h) from the
// paper's top left corner, with the band it came from.
struct ReportPageItem {
    ReportObject::Kind kind = ReportObject::Kind::Text;
    ReportBand::Kind bandKind = ReportBand::Kind::MasterData;
    QString band;        // the band's name, else its dataset
    QString object;      // the object's name
    QRectF rect;
    QString text;        // as printed; the plain text of rich text; a barcode's data
    QFont font;          // pixel size in report units
    Qt::Alignment alignment;
    bool frame = false;
    double frameWidth = 0;
    std::shared_ptr<const QTextDocument> document; // rich text, fonts in report units
    QImage picture;
    QList<QRectF> bars;  // a barcode's bars as fractions of rect
    double contentOffset = 0; // where a text continued from the page before starts within it
};

struct ReportPage {
    QSizeF size;         // report units
    QList<ReportPageItem> items;

    // The texts of the page in the order they were placed, for finding and tests.
    QStringList texts() const;
};

} // namespace torvel
