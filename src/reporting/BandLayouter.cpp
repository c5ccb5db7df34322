/*
 * Lays a report out into pages. The constructor sorts the page header, page footer and summary
 * bands and works out where the content area ends. run() opens a page, prints each section built
 * by sections(), then the summaries, then closes the last page. Each band is first arranged in
 * band coordinates and grown to fit its content, then placed at the cursor m_y. It moves to a new
 * page, or is split across pages, when it does not fit. m_position holds the current page and the
 * row of each dataset, and field text is expanded from it, so a band is arranged again after a
 * page break.
 */
#include "BandLayouter.h"

#include "BarcodeSymbol.h"
#include "ReportDataSet.h"
#include "ReportFonts.h"
#include "ReportUnits.h"

#include "widgets/RtfCodec.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

namespace torvel {

namespace {

// Converts each edge of a design rectangle from millimetres to report units.
QRectF toUnits(const QRectF& millimetres)
{
    return QRectF(ReportUnits::fromMillimetres(millimetres.x()), ReportUnits::fromMillimetres(millimetres.y()),
                  ReportUnits::fromMillimetres(millimetres.width()), ReportUnits::fromMillimetres(millimetres.height()));
}

// Only these kinds take part in sections(). Page headers, footers, summaries and any other kind
// are skipped there.
bool isData(const ReportBand& band)
{
    return band.kind == ReportBand::Kind::MasterData || band.kind == ReportBand::Kind::DetailData
           || band.kind == ReportBand::Kind::DetailHeader;
}

// A short code is not stretched over the whole object: its bars keep a
// scanner-friendly width and the symbol sits where the object aligns it.
void fitBarcode(ReportPageItem& item)
{
    // Bars are never wider than 0.5 mm per module. For example, a 40-module code becomes 20 mm
    // wide in a 50 mm object, and when centred its left edge sits 10 mm left of the centre.
    constexpr double widestModule = ReportUnits::fromMillimetres(0.5);
    const int modules = BarcodeSymbol::modules(item.text);
    // If the code cannot be encoded, or it would fill the object at 0.5 mm per module, it keeps
    // the full object width.
    if (modules <= 0 || modules * widestModule >= item.rect.width()) {
        return;
    }
    const double width = modules * widestModule;
    double left = item.rect.left();
    if (item.alignment & Qt::AlignRight) {
        left = item.rect.right() - width;
    } else if (item.alignment & Qt::AlignHCenter) {
        left = item.rect.center().x() - width / 2;
    }
    item.rect = QRectF(left, item.rect.top(), width, item.rect.height());
}

} // namespace

// m_fields gets the dataset names as given. m_datasets gets them in lower case, so rowCount()
// lookups ignore case, and names that differ only in case collapse into one entry.
BandLayouter::BandLayouter(const ReportLayout& layout, const QHash<QString, const ReportDataSet*>& datasets,
                           int totalPages)
    : m_layout(layout), m_fields(datasets)
{
    for (auto it = datasets.cbegin(); it != datasets.cend(); ++it) {
        m_datasets.insert(it.key().toLower(), it.value());
    }
    m_position.totalPages = totalPages;
    const QSizeF paper = layout.paperSizeMillimetres();
    m_paper = QSizeF(ReportUnits::fromMillimetres(paper.width()), ReportUnits::fromMillimetres(paper.height()));
    m_left = ReportUnits::fromMillimetres(layout.margins.left());
    // The heights of all page footers are added together, because finishPage() stacks them
    // directly under the content area. Example: paper 297 mm, bottom margin 10 mm and one 15 mm
    // footer give a content bottom at 272 mm, in units.
    double footers = 0;
    for (const ReportBand& band : layout.bands) {
        switch (band.kind) {
        case ReportBand::Kind::PageHeader:
            m_pageHeaders.append(&band);
            break;
        case ReportBand::Kind::PageFooter:
            m_pageFooters.append(&band);
            footers += ReportUnits::fromMillimetres(band.height);
            break;
        case ReportBand::Kind::Summary:
            m_summaries.append(&band);
            break;
        default:
            break;
        }
    }
    m_contentBottom = m_paper.height() - ReportUnits::fromMillimetres(layout.margins.bottom()) - footers;
}

// Each master band starts a section. Detail bands that come before the first master go into one
// section without a master. A detail header is attached only to the very next data band, and only
// when both name the same dataset, ignoring case. Otherwise the header is dropped: [Header(A),
// Detail(B)] prints B without a header. A master also drops a pending header.
QList<BandLayouter::Section> BandLayouter::sections() const
{
    QList<Section> result;
    const ReportBand* pendingHeader = nullptr;
    for (const ReportBand& band : m_layout.bands) {
        if (!isData(band)) {
            continue;
        }
        if (band.kind == ReportBand::Kind::MasterData) {
            result.append(Section{&band, {}});
            pendingHeader = nullptr;
            continue;
        }
        if (result.isEmpty()) {
            result.append(Section{});
        }
        if (band.kind == ReportBand::Kind::DetailHeader) {
            pendingHeader = &band;
            continue;
        }
        const bool headerMatches = pendingHeader && pendingHeader->dataset.compare(band.dataset, Qt::CaseInsensitive) == 0;
        result.last().details.append(Detail{headerMatches ? pendingHeader : nullptr, &band});
        pendingHeader = nullptr;
    }
    return result;
}

// An unknown dataset counts as zero rows, so its bands never print.
int BandLayouter::rowCount(const QString& dataset) const
{
    const ReportDataSet* data = m_datasets.value(dataset.toLower());
    return data ? data->rowCount() : 0;
}

// Opening a page first means the report always has at least one page, with its page headers and
// footers, even when no band prints.
QList<ReportPage> BandLayouter::run()
{
    startPage();
    for (const Section& section : sections()) {
        printSection(section);
    }
    for (const ReportBand* summary : std::as_const(m_summaries)) {
        place(*summary);
    }
    finishPage();
    return m_pages;
}

void BandLayouter::printSection(const Section& section)
{
    // A section without a master prints its details once; each detail still repeats over its own
    // rows.
    if (!section.master) {
        for (const Detail& detail : section.details) {
            printDetail(detail);
        }
        return;
    }
    const QString key = section.master->dataset.toLower();
    const int rows = rowCount(key);
    for (int row = 0; row < rows; ++row) {
        // The row is recorded before the band is arranged, because field expansion reads it from
        // m_position.
        m_position.rows.insert(key, row);
        // Breaking only when the page already has content avoids an empty page before the first
        // row.
        if (section.master->startsNewPage && pageHasContent()) {
            finishPage();
            startPage();
        }
        place(*section.master);
        for (const Detail& detail : section.details) {
            printDetail(detail);
        }
    }
}

// The first row is measured together with its header, so a header never ends up alone at the foot
// of a page. After a page break the header is printed again above the row that moved.
void BandLayouter::printDetail(const Detail& detail)
{
    const QString key = detail.data->dataset.toLower();
    const int rows = rowCount(key);
    for (int row = 0; row < rows; ++row) {
        m_position.rows.insert(key, row);
        QList<PlacedObject> placed;
        double height = arrange(*detail.data, placed);
        double needed = height;
        if (detail.header && row == 0) {
            QList<PlacedObject> headerObjects;
            // A header never stands alone at the foot of a page.
            needed += arrange(*detail.header, headerObjects);
        }
        const bool breaks = !fits(needed) && pageHasContent();
        if (breaks) {
            finishPage();
            startPage();
            // What the band shows may depend on the page it is on.
            height = arrange(*detail.data, placed);
        }
        if (detail.header && (row == 0 || breaks)) {
            placeAt(*detail.header, m_y);
        }
        placeSplitting(placed, height);
    }
}

// Builds the printable item for one object. The band is labelled by its name, or by its dataset
// when it has no name. Text, rich text and barcode content is expanded with the current row and
// page. Rich text is read from RTF into a shared document sized to the object's width, and its
// plain text is kept as well. A barcode's bars are in fractions of the rectangle, and fitBarcode
// may then narrow that rectangle.
ReportPageItem BandLayouter::itemFor(const ReportBand& band, const ReportObject& object, const QRectF& rect) const
{
    ReportPageItem item;
    item.kind = object.kind;
    item.bandKind = band.kind;
    item.band = band.name.isEmpty() ? band.dataset : band.name;
    item.object = object.name;
    item.rect = rect;
    item.font = ReportFonts::font(object);
    item.alignment = object.alignment;
    item.frame = object.frame;
    item.frameWidth = ReportUnits::fromMillimetres(object.frameWidth);
    switch (object.kind) {
    case ReportObject::Kind::Text:
        item.text = m_fields.expand(object.text, object.format, m_position);
        break;
    case ReportObject::Kind::RichText: {
        auto document = std::make_shared<QTextDocument>();
        RtfCodec::read(m_fields.expand(object.text, object.format, m_position), *document);
        ReportFonts::toReportUnits(*document, item.font, rect.width());
        item.text = document->toPlainText();
        item.document = std::move(document);
        break;
    }
    case ReportObject::Kind::Barcode:
        item.text = m_fields.expand(object.text, object.format, m_position).trimmed();
        item.bars = BarcodeSymbol::code128(item.text);
        fitBarcode(item);
        break;
    case ReportObject::Kind::Picture:
        item.picture = object.picture;
        break;
    case ReportObject::Kind::Line:
    case ReportObject::Kind::Box:
        break;
    }
    return item;
}

// entry.rect stays at the design position and item.rect receives the grown position. Only objects
// marked as growing can grow, and they never shrink.
double BandLayouter::arrange(const ReportBand& band, QList<PlacedObject>& placed) const
{
    placed.clear();
    const double bandHeight = ReportUnits::fromMillimetres(band.height);
    QList<double> growth;
    for (const ReportObject& object : band.objects) {
        const QRectF rect = toUnits(object.rect);
        PlacedObject entry{&object, rect, itemFor(band, object, rect)};
        double needed = rect.height();
        if (object.grows && object.kind == ReportObject::Kind::Text) {
            needed = ReportFonts::textHeight(entry.item.text, entry.item.font, object.alignment, rect.width());
        } else if (object.grows && entry.item.document) {
            needed = entry.item.document->size().height();
        }
        growth.append(qMax(0.0, needed - rect.height()));
        placed.append(std::move(entry));
    }
    // What lies below a grown object moves down with it.
    double bandGrowth = 0;
    // Each object moves down by the largest growth of any grown object that ends at or above its
    // top, within 0.01 units. The band grows by the largest value of shift plus own growth.
    // Example: a memo at 10–20 grows by 30; an object at 25 moves to 55; a band 40 tall becomes
    // 70.
    for (int i = 0; i < placed.size(); ++i) {
        double shift = 0;
        for (int j = 0; j < placed.size(); ++j) {
            if (growth[j] > 0 && placed[j].rect.bottom() <= placed[i].rect.top() + 0.01) {
                shift = qMax(shift, growth[j]);
            }
        }
        bandGrowth = qMax(bandGrowth, shift + growth[i]);
        placed[i].item.rect = QRectF(placed[i].rect.x(), placed[i].rect.y() + shift, placed[i].rect.width(),
                                     placed[i].rect.height() + growth[i]);
    }
    const double height = bandHeight + bandGrowth;
    for (PlacedObject& entry : placed) {
        if (entry.object->stretches) {
            // A stretching object keeps its designed gap to the band's bottom. A bottom designed
            // at 35 in a 40 band moves to at least 65 when the band becomes 70.
            entry.item.rect.setBottom(qMax(entry.item.rect.bottom(), height - (bandHeight - entry.rect.bottom())));
        }
    }
    return height;
}

// The band is arranged again on the new page because its text may depend on the page number.
// placeSplitting then handles a band that is still taller than the page.
void BandLayouter::place(const ReportBand& band)
{
    QList<PlacedObject> placed;
    double height = arrange(band, placed);
    if (!fits(height) && pageHasContent()) {
        finishPage();
        startPage();
        height = arrange(band, placed);
    }
    placeSplitting(placed, height);
}

// Places the band at a fixed top with no fit check, for page headers and footers. The cursor then
// ends up below the band.
void BandLayouter::placeAt(const ReportBand& band, double top)
{
    QList<PlacedObject> placed;
    const double height = arrange(band, placed);
    m_y = top;
    placeArranged(placed, height);
}

// Moves the items from band coordinates to page coordinates: left margin plus cursor. The items
// are moved out of placed, so the list must not be used again.
void BandLayouter::placeArranged(QList<PlacedObject>& placed, double height)
{
    ReportPage& page = m_pages.last();
    for (PlacedObject& entry : placed) {
        entry.item.rect.translate(m_left, m_y);
        page.items.append(std::move(entry.item));
    }
    m_y += height;
}

double BandLayouter::lineCut(const ReportPageItem& item, double cut)
{
    // Where, at or above the cut, the item's last whole line ends (band
    // coordinates); its top when not one line fits.
    const double contentCut = cut - item.rect.top() + item.contentOffset;
    // contentOffset is how much of the item's content earlier pages have already shown. For plain
    // text, lines end at padding plus a whole number of line spacings. With padding 2, spacing 12
    // and contentCut 40, the result is 2 + 3·12 = 38; when contentCut is below 14 the result is 0.
    double best = 0;
    if (item.kind == ReportObject::Kind::RichText && item.document) {
        const QAbstractTextDocumentLayout* layout = item.document->documentLayout();
        for (QTextBlock block = item.document->begin(); block.isValid(); block = block.next()) {
            const QRectF area = layout->blockBoundingRect(block);
            const QTextLayout* lines = block.layout();
            for (int i = 0; lines && i < lines->lineCount(); ++i) {
                const double bottom = area.top() + lines->lineAt(i).rect().bottom();
                if (bottom <= contentCut) {
                    best = qMax(best, bottom);
                }
            }
        }
    } else {
        const double spacing = QFontMetricsF(item.font).lineSpacing();
        const double pad = ReportFonts::padding();
        best = contentCut < pad + spacing ? 0 : pad + std::floor((contentCut - pad) / spacing) * spacing;
    }
    // When no new whole line fits, the cut moves up to the item's top, so the whole item goes on
    // to the next page.
    return best <= item.contentOffset ? item.rect.top() : item.rect.top() + best - item.contentOffset;
}

void BandLayouter::placeSplitting(QList<PlacedObject>& placed, double height)
{
    // A band taller than a whole page (a long memo) runs on over as many
    // pages as it needs instead of running off the paper; the cut falls
    // between lines of text.
    while (height > m_contentBottom - m_y + 0.01 && m_contentBottom - m_contentTop > 0) {
        // The cut starts at the space left on the page, in band coordinates. It is then raised to
        // the last whole-line boundary of every text item that crosses it. The second loop
        // condition stops the loop when headers and footers leave no content area.
        double cut = m_contentBottom - m_y;
        for (const PlacedObject& entry : placed) {
            const ReportPageItem& item = entry.item;
            const bool isText = item.kind == ReportObject::Kind::Text || item.kind == ReportObject::Kind::RichText;
            if (isText && item.rect.top() < cut - 0.01 && item.rect.bottom() > cut + 0.01) {
                cut = qMin(cut, lineCut(item, cut));
            }
        }
        // If nothing fits above the cut, the band moves to a fresh page. Only on a page that is
        // already empty does it cut at the full space, even through a line.
        if (cut <= 0.01) {
            if (pageHasContent()) {
                finishPage();
                startPage();
                continue;
            }
            cut = m_contentBottom - m_y; // not one line fits a page: cut anyway
        }
        QList<PlacedObject> rest;
        QList<PlacedObject> here;
        for (PlacedObject& entry : placed) {
            ReportPageItem& item = entry.item;
            const bool divisible = item.kind == ReportObject::Kind::Text || item.kind == ReportObject::Kind::RichText
                                   || item.kind == ReportObject::Kind::Box;
            // Items that start below the cut go to the remainder, shifted up by the cut. Items
            // that end above it, and items that cannot be divided (pictures, barcodes, lines),
            // stay whole on this page. Text and boxes that cross the cut are split: the lower part
            // starts at 0 and its content offset grows by the part already shown.
            if (item.rect.top() >= cut - 0.01) {
                item.rect.translate(0, -cut);
                rest.append(std::move(entry));
            } else if (item.rect.bottom() <= cut + 0.01 || !divisible) {
                here.append(std::move(entry));
            } else {
                PlacedObject below = entry;
                below.item.rect = QRectF(item.rect.left(), 0, item.rect.width(), item.rect.bottom() - cut);
                below.item.contentOffset = item.contentOffset + (cut - item.rect.top());
                item.rect.setBottom(cut);
                here.append(std::move(entry));
                rest.append(std::move(below));
            }
        }
        placeArranged(here, cut);
        finishPage();
        startPage();
        placed = std::move(rest);
        height -= cut;
    }
    placeArranged(placed, height);
}

// The page number is set before the page headers are placed, so headers show the page they are on.
// m_contentTop lies below the headers and is the base for pageHasContent().
void BandLayouter::startPage()
{
    ReportPage page;
    page.size = m_paper;
    m_pages.append(page);
    m_pageOpen = true;
    m_position.page = int(m_pages.size());
    m_y = ReportUnits::fromMillimetres(m_layout.margins.top());
    for (const ReportBand* header : std::as_const(m_pageHeaders)) {
        placeAt(*header, m_y);
    }
    m_contentTop = m_y;
}

// m_pageOpen makes repeated calls harmless, so footers are never printed twice. Footers are
// stacked in layout order, starting at the content bottom.
void BandLayouter::finishPage()
{
    if (!m_pageOpen) {
        return;
    }
    double top = m_contentBottom;
    for (const ReportBand* footer : std::as_const(m_pageFooters)) {
        placeAt(*footer, top);
        top += ReportUnits::fromMillimetres(footer->height);
    }
    m_pageOpen = false;
}

} // namespace torvel
