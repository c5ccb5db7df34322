/*
 * Parses the XML layout format into a ReportLayout with a QXmlStreamReader. LayoutParser walks the
 * root element, then each band, then each band's objects, and reads every element's attributes
 * through an Attributes snapshot that converts and checks them. The lookup tables hold lower-case
 * keys, so paper names, kinds and alignments match in any letter case. The first fault throws
 * ReportLayoutError with the source name and a line, and no partial layout is returned.
 */
#include "ReportLayoutReader.h"

#include "ReportLayoutError.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

namespace torvel {

namespace {

// An unknown paper name is refused by Attributes::choice rather than falling back to A4; A4 is
// used only when no paper is named.
const QHash<QString, QPageSize::PageSizeId>& paperNames()
{
    static const QHash<QString, QPageSize::PageSizeId> names{
        {QStringLiteral("a4"), QPageSize::A4},         {QStringLiteral("a5"), QPageSize::A5},
        {QStringLiteral("a3"), QPageSize::A3},         {QStringLiteral("letter"), QPageSize::Letter},
        {QStringLiteral("legal"), QPageSize::Legal},
    };
    return names;
}

const QHash<QString, ReportBand::Kind>& bandKinds()
{
    static const QHash<QString, ReportBand::Kind> kinds{
        {QStringLiteral("pageheader"), ReportBand::Kind::PageHeader},
        {QStringLiteral("pagefooter"), ReportBand::Kind::PageFooter},
        {QStringLiteral("masterdata"), ReportBand::Kind::MasterData},
        {QStringLiteral("detailheader"), ReportBand::Kind::DetailHeader},
        {QStringLiteral("detaildata"), ReportBand::Kind::DetailData},
        {QStringLiteral("summary"), ReportBand::Kind::Summary},
    };
    return kinds;
}

const QHash<QString, ReportObject::Kind>& objectKinds()
{
    static const QHash<QString, ReportObject::Kind> kinds{
        {QStringLiteral("text"), ReportObject::Kind::Text},   {QStringLiteral("richtext"), ReportObject::Kind::RichText},
        {QStringLiteral("line"), ReportObject::Kind::Line},   {QStringLiteral("box"), ReportObject::Kind::Box},
        {QStringLiteral("picture"), ReportObject::Kind::Picture}, {QStringLiteral("barcode"), ReportObject::Kind::Barcode},
    };
    return kinds;
}

const QHash<QString, Qt::Alignment>& horizontalAlignments()
{
    // "center" means a horizontal centre here and a vertical one in verticalAlignments(), hence
    // two separate tables.
    static const QHash<QString, Qt::Alignment> alignments{
        {QStringLiteral("left"), Qt::AlignLeft}, {QStringLiteral("center"), Qt::AlignHCenter},
        {QStringLiteral("right"), Qt::AlignRight}, {QStringLiteral("justify"), Qt::AlignJustify}};
    return alignments;
}

const QHash<QString, Qt::Alignment>& verticalAlignments()
{
    static const QHash<QString, Qt::Alignment> alignments{
        {QStringLiteral("top"), Qt::AlignTop}, {QStringLiteral("center"), Qt::AlignVCenter},
        {QStringLiteral("bottom"), Qt::AlignBottom}};
    return alignments;
}

// One element's attributes, read with the line they stand on for messages.
class Attributes {
public:
    // The attributes and line are copied at construction, so it must be built while the reader
    // stands on the element's start; later reading moves the reader on.
    Attributes(const QXmlStreamReader& xml, const QString& source)
        : m_attributes(xml.attributes()), m_line(xml.lineNumber()), m_source(source)
    {
    }

    bool has(QLatin1StringView name) const { return m_attributes.hasAttribute(name); }
    QString text(QLatin1StringView name, const QString& fallback = {}) const
    {
        return has(name) ? m_attributes.value(name).toString() : fallback;
    }
    double number(QLatin1StringView name, double fallback) const
    {
        if (!has(name)) {
            return fallback;
        }
        bool ok = false;
        const double value = m_attributes.value(name).toDouble(&ok);
        // Zero passes, while negatives and non-numbers fail; a fallback is returned unchecked.
        if (!ok || value < 0) {
            fail(QStringLiteral("%1=\"%2\" is not a size").arg(name, m_attributes.value(name)));
        }
        return value;
    }
    double requiredNumber(QLatin1StringView name) const
    {
        if (!has(name)) {
            fail(QStringLiteral("the attribute %1 is missing").arg(name));
        }
        // The 0 here is never used, since the attribute is known to be present.
        return number(name, 0);
    }
    bool flag(QLatin1StringView name) const
    {
        const QString value = text(name).toLower();
        // An absent or empty value means false; only "true" or "false" in any case are accepted,
        // so "yes" fails.
        if (value.isEmpty() || value == QLatin1String("false")) {
            return false;
        }
        if (value == QLatin1String("true")) {
            return true;
        }
        fail(QStringLiteral("%1=\"%2\" is neither true nor false").arg(name, value));
    }
    template <typename T>
    T choice(QLatin1StringView name, const QHash<QString, T>& choices, T fallback) const
    {
        if (!has(name)) {
            return fallback;
        }
        // A present but unmatched value fails, an empty one included, instead of taking the
        // fallback.
        const auto found = choices.constFind(text(name).toLower());
        if (found == choices.constEnd()) {
            fail(QStringLiteral("%1=\"%2\" is not known").arg(name, text(name)));
        }
        return *found;
    }
    // Reports the line of the element's start, where failHere() reports the reader's current line.
    [[noreturn]] void fail(const QString& problem) const { throw ReportLayoutError(m_source, m_line, problem); }

private:
    QXmlStreamAttributes m_attributes;
    qint64 m_line;
    QString m_source;
};

class LayoutParser {
public:
    LayoutParser(QIODevice& device, QString source) : m_xml(&device), m_source(std::move(source)) {}

    ReportLayout parse()
    {
        ReportLayout layout;
        // readNextStartElement() gives false both at the end of input and on an XML error; the two
        // are told apart here.
        if (!m_xml.readNextStartElement()) {
            failHere(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("the file holds no layout"));
        }
        if (m_xml.name() != QLatin1String("report")) {
            failHere(QStringLiteral("<report> expected, <%1> found").arg(m_xml.name()));
        }
        // The page settings are the root element's attributes, read before any of its children.
        readPage(layout);
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("band")) {
                failHere(QStringLiteral("<band> expected, <%1> found").arg(m_xml.name()));
            }
            layout.bands.append(readBand());
        }
        // The loop also ends on malformed XML after the last band, which only this check catches.
        if (m_xml.hasError()) {
            failHere(m_xml.errorString());
        }
        return layout;
    }

private:
    [[noreturn]] void failHere(const QString& problem) const
    {
        throw ReportLayoutError(m_source, m_xml.lineNumber(), problem);
    }

    void readPage(ReportLayout& layout)
    {
        const Attributes page(m_xml, m_source);
        // Either size attribute asks for a custom paper; then both are required and any paper name
        // is ignored.
        if (page.has(QLatin1StringView("width")) || page.has(QLatin1StringView("height"))) {
            layout.pageSize = QPageSize(QSizeF(page.requiredNumber(QLatin1StringView("width")), page.requiredNumber(QLatin1StringView("height"))),
                                        QPageSize::Millimeter);
        } else {
            layout.pageSize = QPageSize(page.choice(QLatin1StringView("paper"), paperNames(), QPageSize::A4));
        }
        // Any orientation other than landscape, absent or misspelt, gives portrait without a
        // fault.
        layout.orientation = page.text(QLatin1StringView("orientation")).toLower() == QLatin1String("landscape")
                                 ? QPageLayout::Landscape
                                 : QPageLayout::Portrait;
        // QMarginsF takes left, top, right, bottom; each margin left out is 10 mm.
        layout.margins = QMarginsF(page.number(QLatin1StringView("left"), 10), page.number(QLatin1StringView("top"), 10), page.number(QLatin1StringView("right"), 10),
                                   page.number(QLatin1StringView("bottom"), 10));
    }

    ReportBand readBand()
    {
        const Attributes attributes(m_xml, m_source);
        ReportBand band;
        band.kind = attributes.choice(QLatin1StringView("kind"), bandKinds(), ReportBand::Kind::MasterData);
        band.name = attributes.text(QLatin1StringView("name"));
        band.dataset = attributes.text(QLatin1StringView("dataset"));
        band.height = attributes.requiredNumber(QLatin1StringView("height"));
        band.startsNewPage = attributes.flag(QLatin1StringView("newPage"));
        const bool needsData = band.kind == ReportBand::Kind::MasterData || band.kind == ReportBand::Kind::DetailData
                               || band.kind == ReportBand::Kind::DetailHeader;
        // Checked before the children are read, so the fault names the band's own line.
        if (needsData && band.dataset.isEmpty()) {
            attributes.fail(QStringLiteral("a data band needs a dataset"));
        }
        // Every child element is read as an object; the loop ends at the band's closing tag.
        while (m_xml.readNextStartElement()) {
            band.objects.append(readObject());
        }
        return band;
    }

    ReportObject readObject()
    {
        const Attributes attributes(m_xml, m_source);
        // The element's name, not an attribute, gives the kind, in any letter case.
        const auto kind = objectKinds().constFind(m_xml.name().toString().toLower());
        if (kind == objectKinds().constEnd()) {
            failHere(QStringLiteral("<%1> is not a report object").arg(m_xml.name()));
        }
        ReportObject object;
        object.kind = *kind;
        object.name = attributes.text(QLatin1StringView("name"));
        object.rect = QRectF(attributes.requiredNumber(QLatin1StringView("left")), attributes.requiredNumber(QLatin1StringView("top")),
                             attributes.number(QLatin1StringView("width"), 0), attributes.number(QLatin1StringView("height"), 0));
        object.fontFamily = attributes.text(QLatin1StringView("font"), object.fontFamily);
        object.fontSize = attributes.number(QLatin1StringView("size"), object.fontSize);
        // number() lets 0 through, so a zero size is refused here.
        if (object.fontSize <= 0) {
            attributes.fail(QStringLiteral("a font needs a size"));
        }
        object.bold = attributes.flag(QLatin1StringView("bold"));
        object.italic = attributes.flag(QLatin1StringView("italic"));
        object.alignment = attributes.choice(QLatin1StringView("align"), horizontalAlignments(), Qt::Alignment(Qt::AlignLeft))
                           | attributes.choice(QLatin1StringView("valign"), verticalAlignments(), Qt::Alignment(Qt::AlignTop));
        object.frame = attributes.flag(QLatin1StringView("frame"));
        object.frameWidth = attributes.number(QLatin1StringView("frameWidth"), object.frameWidth);
        object.grows = attributes.flag(QLatin1StringView("grows"));
        object.stretches = attributes.flag(QLatin1StringView("stretches"));
        object.format = attributes.text(QLatin1StringView("format"));
        // Reads the text up to the closing tag, so the band's loop resumes at the next sibling; a
        // child element inside the object is an error.
        const QString content = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError()) {
            failHere(m_xml.errorString());
        }
        if (object.kind == ReportObject::Kind::Picture) {
            // The content is trimmed and decoded from base64, and QImage finds the image format
            // from the bytes.
            object.picture = QImage::fromData(QByteArray::fromBase64(content.trimmed().toLatin1()));
            if (object.picture.isNull()) {
                attributes.fail(QStringLiteral("the picture cannot be read"));
            }
        } else {
            // Other kinds keep their content as read, whitespace included.
            object.text = content;
        }
        return object;
    }

    QXmlStreamReader m_xml;
    QString m_source;
};

} // namespace

ReportLayout ReportLayoutReader::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ReportLayoutError(path, 0, file.errorString());
    }
    return read(file, path);
}

ReportLayout ReportLayoutReader::read(QIODevice& device, const QString& sourceName)
{
    // sourceName only names the input in error messages.
    return LayoutParser(device, sourceName).parse();
}

} // namespace torvel
