#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

namespace torvel {

// One printed thing of a band. Positions are in millimetres from the band's
// top left corner.
struct ReportObject {
    enum class Kind { Text, RichText, Line, Box, Picture, Barcode };
    Kind kind = Kind::Text;
    QString name;
    QRectF rect;
    QString text;          // with field references: [frReceipt."RecordID"], [Page], [TotalPages]
    QString format;        // display format of the values it shows ("0.00", "dd.MM.yyyy")
    QString fontFamily = QStringLiteral("Arial");
    double fontSize = 10.0; // points
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool frame = false;    // ruled on all four sides
    double frameWidth = 0.2; // millimetres
    bool grows = false;    // a memo: as tall as its content needs
    bool stretches = false; // a box that reaches the band's bottom however the band grew
    QImage picture;
};

struct ReportBand {
    enum class Kind { PageHeader, PageFooter, MasterData, DetailHeader, DetailData, Summary };
    Kind kind = Kind::MasterData;
    QString name;
    QString dataset;       // master and detail data; a detail header names its detail's dataset
    double height = 10.0;  // millimetres
    bool startsNewPage = false;
    QList<ReportObject> objects;
};

// A report's layout: the paper and its bands, in the order they print.
struct ReportLayout {
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // millimetres
    QList<ReportBand> bands;

    QSizeF paperSizeMillimetres() const;
    bool isEmpty() const { return bands.isEmpty(); }
};

} // namespace torvel
