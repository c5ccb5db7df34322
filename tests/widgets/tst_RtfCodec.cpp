/*
 * Tests the RTF codec by reading RTF strings into a QTextDocument, writing documents back out and
 * comparing the results. Helpers in the anonymous namespace turn a document into comparable
 * values: formatted runs, or readable lines produced by describe(), which calls describeBlock() or
 * describeTable(), and both of those end in describeText(). Data-driven slots pair inputs with
 * expected text, formats or lines. Round-trip slots read, write and reread, so the writer and the
 * reader must agree. The last slots feed broken and oversized input, and pass as long as reading
 * finishes and sizes stay bounded.
 */
#include "widgets/RtfCodec.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

using namespace torvel;

namespace {

QTextCharFormat formatAt(const QTextDocument& document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    // So a position of 0 reads the format of the first character, not the empty format before it.
    cursor.setPosition(position + 1); // the format of the character before the cursor
    return cursor.charFormat();
}

// One fragment of a block: its text and the character format it carries.
struct Run {
    QString text;
    QTextCharFormat format;
};

// Splits a document into fragments, block by block, so two documents can be compared format by
// format and not only by their text.
QList<Run> runs(const QTextDocument& document)
{
    QList<Run> result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            result.append({it.fragment().text(), it.fragment().charFormat()});
        }
        // Ends every block, the last one included, with a newline run that has an empty format, so
        // a block boundary counts as a run and a moved boundary changes the list.
        result.append({QStringLiteral("\n"), {}});
    }
    return result;
}

// What a reader sees of a document, one line per paragraph or table:
// "{attributes} text", with pictures as "[image WxH colour]", super- and
// subscripts as "^(..)" and "_(..)", links as "<text -> target>", and
// tables as "table RxC: cell | cell / cell | cell" (a merged cell with its
// span as "<rows x columns>").
QString describeText(const QTextDocument& document, const QTextBlock& block)
{
    QString text;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        // An image fragment holds one object-replacement character per picture, so several
        // adjacent pictures with the same format share one fragment and each gets its own marker.
        if (format.isImageFormat()) {
            const QTextImageFormat image = format.toImageFormat();
            // The colour comes from pixel (0, 0) of the stored resource, which tells a loaded
            // picture from a placeholder; "none" means no image is stored under that name.
            const QImage shown = document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
            for (qsizetype i = 0; i < fragment.text().size(); ++i) {
                text += QStringLiteral("[image %1x%2 %3]")
                            .arg(image.width())
                            .arg(image.height())
                            .arg(shown.isNull() ? QStringLiteral("none") : shown.pixelColor(0, 0).name());
            }
            continue;
        }
        QString part = fragment.text();
        // Script markers are applied before the link wrapper, so a superscript link shows as
        // "<^(x) -> target>".
        if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript) {
            part = "^(" + part + ")";
        } else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript) {
            part = "_(" + part + ")";
        }
        if (format.isAnchor()) {
            part = "<" + part + " -> " + format.anchorHref() + ">";
        }
        text += part;
    }
    return text;
}

QString describeBlock(const QTextDocument& document, const QTextBlock& block)
{
    // Only centre, right and justify get names; left or unset alignment adds no attribute, which
    // keeps plain paragraphs free of braces.
    static const QHash<int, QString> alignments = {
        {Qt::AlignHCenter, "center"}, {Qt::AlignRight, "right"}, {Qt::AlignJustify, "justify"}};
    static const QHash<int, QString> listStyles = {
        {QTextListFormat::ListDisc, "disc"},         {QTextListFormat::ListDecimal, "decimal"},
        {QTextListFormat::ListLowerAlpha, "alpha"},  {QTextListFormat::ListUpperAlpha, "ALPHA"},
        {QTextListFormat::ListLowerRoman, "roman"},  {QTextListFormat::ListUpperRoman, "ROMAN"}};
    const QTextBlockFormat format = block.blockFormat();
    QStringList attributes;
    // The mask drops the vertical bits, so a block that also carries vertical alignment still
    // matches one of the names.
    if (const int alignment = int(format.alignment() & Qt::AlignHorizontal_Mask); alignments.contains(alignment)) {
        attributes << alignments.value(alignment);
    }
    const std::pair<const char*, qreal> indents[] = {
        {"li", format.leftMargin()}, {"ri", format.rightMargin()}, {"fi", format.textIndent()}};
    // Multiplying by 15 turns pixels back into twips at 96 dpi (1440 / 96), so a 48-pixel left
    // margin shows as "li720", the same number the RTF gave; zero margins are left out.
    for (const auto& [name, pixels] : indents) {
        if (pixels != 0) {
            attributes << name + QString::number(qRound(pixels * 15));
        }
    }
    // A list item shows as style/indent level and its 1-based item number, for example "{disc/1
    // item 2} Two" for the second bullet at the first level.
    if (const QTextList* list = block.textList()) {
        attributes << QStringLiteral("%1/%2 item %3")
                          .arg(listStyles.value(list->format().style(), "other"))
                          .arg(list->format().indent())
                          .arg(list->itemNumber(block) + 1);
    }
    const QString text = describeText(document, block);
    return attributes.isEmpty() ? text : "{" + attributes.join(' ') + "} " + text;
}

QString describeTable(const QTextDocument& document, const QTextTable& table)
{
    QStringList rows;
    for (int row = 0; row < table.rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // cellAt on a position covered by a merge returns the merged cell, whose origin is
            // elsewhere, so each merged cell is described once at its top-left position.
            if (cell.row() != row || cell.column() != column) {
                continue; // covered by a merged cell
            }
            QStringList paragraphs;
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                paragraphs << describeBlock(document, it.currentBlock());
            }
            // Paragraphs inside one cell are joined with " // ", so "A2\par second" shows as "A2
            // // second".
            QString text = paragraphs.join(" // ");
            // Only merged cells get a span marker; a cell two columns wide in one row becomes
            // "Wide<1x2>".
            if (cell.rowSpan() > 1 || cell.columnSpan() > 1) {
                text += QStringLiteral("<%1x%2>").arg(cell.rowSpan()).arg(cell.columnSpan());
            }
            cells << text;
        }
        rows << cells.join(" | ");
    }
    return QStringLiteral("table %1x%2: ").arg(table.rows()).arg(table.columns()) + rows.join(" / ");
}

QStringList describe(const QTextDocument& document)
{
    QStringList lines;
    // Walks only the root frame's direct children, so the blocks inside a table show only in that
    // table's line and never as lines of their own.
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            lines << describeTable(document, *table);
        } else if (it.currentBlock().isValid()) {
            lines << describeBlock(document, it.currentBlock());
        }
    }
    return lines;
}

// The hexadecimal data of a picture of one colour, as another program writes it.
QString pictureHex(const char* format, const QColor& colour, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // The format name picks Qt's image writer, for example "PNG" or "JPEG".
    image.save(&buffer, format);
    return QString::fromLatin1(data.toHex());
}

} // namespace

// QTest runs each private slot in the order declared; a slot ending in _data supplies the rows for
// the slot of the same name without it.
class RtfCodecTest : public QObject {
    Q_OBJECT

private slots:
    void readsText_data();
    void readsText();
    void readsFormats_data();
    void readsFormats();
    void readsParagraphAlignment();
    void keepsWhatAnotherProgramWrote_data();
    void keepsWhatAnotherProgramWrote();
    void roundTripKeepsTextAndFormats();
    void writesAddedImagesAsPictures();
    void writesOnlyAsciiWithFallbacks();
    void malformedInputGivesWhatCouldBeRead();
    void claimedSizesStayBounded();
};

// Each row pairs an RTF input with the plain text the reader must produce, where paragraphs are
// written as "\n".
void RtfCodecTest::readsText_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("simple") << R"({\rtf1\ansi Hello})" << "Hello";
    // A final \par ends the last paragraph without starting an empty one, so the text has no
    // trailing newline.
    QTest::newRow("paragraphs, the last mark adds none") << R"({\rtf1 One\par Two\par})" << "One\nTwo";
    QTest::newRow("empty paragraph") << R"({\rtf1 A\par\par B})" << "A\n\nB";
    QTest::newRow("escaped symbols") << R"({\rtf1 a\\b\{c\}})" << "a\\b{c}";
    // The first space after \b0 only ends the control word, and the second space is text.
    QTest::newRow("delimiter space is consumed") << R"({\rtf1\b bold\b0  x})" << "bold x";
    QTest::newRow("file line ends are no text") << "{\\rtf1 ab\r\ncd\n}" << "abcd";
    // A backslash followed by a raw line end acts as a paragraph mark, whereas bare line ends in
    // the file add nothing.
    QTest::newRow("escaped line end is a paragraph") << "{\\rtf1 ab\\\ncd}" << "ab\ncd";
    QTest::newRow("tab and nonbreaking space") << R"({\rtf1 a\tab b\~c})" << "a\tb\u00a0c";
    QTest::newRow("western code page") << R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80 \'93q\'94})" << "café € “q”";
    QTest::newRow("turkish code page") << R"({\rtf1\ansi\ansicpg1254 \'fd\'f0\'de\'dd})" << "ığŞİ";
    QTest::newRow("turkish font charset")
        << R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset162 Tahoma;}}\f0 \'fd\'fe})" << "ış";
    QTest::newRow("cyrillic font charset")
        << R"({\rtf1\ansi{\fonttbl{\f0\fnil Arial;}{\f1\fnil\fcharset204 Arial;}}\f1 \'cf\'f0\'e8\f0 \'e9})" << "Приé";
    QTest::newRow("cyrillic code page") << R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})" << "Привет";
    QTest::newRow("greek font charset")
        << R"({\rtf1\ansi{\fonttbl{\f0\fnil\fcharset161 Arial Greek;}}\f0 \'e1\'e2})" << "αβ";
    QTest::newRow("japanese code page, double bytes") << R"({\rtf1\ansi\ansicpg932 \'93\'fa\'96\'7b\'8c\'ea})"
                                                      << "日本語";
    QTest::newRow("japanese font charset")
        << R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fnil\fcharset128 MS Mincho;}}\f1 \'93\'fa\f0  \'e9})"
        << "日 é";
    // In a double-byte code page, the byte after a lead byte is its trail even when it is written
    // as a plain letter or an escaped symbol, not as a hex escape.
    QTest::newRow("trail byte written as a letter") << R"({\rtf1\ansicpg932 \'83A\'83\'5c})" << "アソ";
    QTest::newRow("trail byte written as an escaped symbol") << R"({\rtf1\ansicpg932 \'83\\\'96\{})" << "ソ本";
    // A lead byte with no trail after it, like a byte the code page leaves undefined, comes out as
    // the character with the same code.
    QTest::newRow("lead byte without its trail") << R"({\rtf1\ansicpg932 \'93 x})" << "\u0093 x";
    QTest::newRow("simplified chinese") << R"({\rtf1\ansi\ansicpg936 \'d6\'d0\'ce\'c4})" << "中文";
    QTest::newRow("korean") << R"({\rtf1\ansi\ansicpg949 \'c7\'d1\'b1\'b9})" << "한국";
    QTest::newRow("traditional chinese") << R"({\rtf1\ansi\ansicpg950 \'a4\'a4\'a4\'e5})" << "中文";
    QTest::newRow("double-byte fallback of a unicode character")
        << R"({\rtf1\ansicpg932\uc2\u26085\'93\'fa\u26412\'96\'7b!})" << "日本!";
    QTest::newRow("byte the page leaves undefined") << R"({\rtf1\ansicpg1252 \'81})" << "\u0081";
    QTest::newRow("unknown code page reads as western") << R"({\rtf1\ansicpg98765 caf\'e9})" << "café";
    QTest::newRow("unicode with fallback") << R"({\rtf1\uc1 \u351?ok})" << "şok";
    QTest::newRow("unicode with escaped fallback") << R"({\rtf1\uc1\u231\'e7a})" << "ça";
    QTest::newRow("unicode with two fallback characters") << R"({\rtf1\uc2\u1055??x})" << "Пx";
    QTest::newRow("unicode without fallback") << R"({\rtf1\uc0\u8364 5})" << "€5";
    QTest::newRow("negative unicode, surrogate pair") << R"({\rtf1\uc1\u-10179?\u-8704?!})" << "😀!";
    // The closing brace cuts the two-character skip short after one character, so "b" survives.
    QTest::newRow("fallback skip ends with the group") << R"({\rtf1\uc2{\u351?}b})" << "şb";
    QTest::newRow("symbol words") << R"({\rtf1\lquote a\rquote \emdash  \bullet })" << "‘a’— •";
    QTest::newRow("tables and information are skipped")
        << R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;}{\stylesheet{\s0 Normal;}})"
           R"({\info{\title Secret}{\author Me}}{\*\generator Msftedit 5.41;}Text})"
        << "Text";
    QTest::newRow("unknown starred group") << R"({\rtf1 a{\*\unknown{b}c}d})" << "ad";
    QTest::newRow("field shows its result") << R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})"
                                            << "link";
    // \bin3 takes the next three raw bytes "{}}" as data, so those braces do not count as groups;
    // inside \pict the data becomes one object character instead of being dropped.
    QTest::newRow("binary data is skipped") << R"({\rtf1 a{\*\private\bin3 {}}}b})" << "ab";
    QTest::newRow("binary picture data is one picture") << R"({\rtf1 a{\pict\bin3 {}}}b})" << "a\uFFFCb";
    QTest::newRow("text after the document") << R"({\rtf1 a}garbage)" << "a";
    // Input that does not start as RTF is kept as plain text, with its line end read as a
    // paragraph break.
    QTest::newRow("plain text is taken as it is") << "plain {text}\nsecond line" << "plain {text}\nsecond line";
    QTest::newRow("empty") << "" << "";
    // A full document with a font table, a generator group, CRLF line ends, a code page set at the
    // top and a change of font between paragraphs.
    QTest::newRow("wordpad document")
        << "{\\rtf1\\ansi\\ansicpg1254\\deff0\\deflang1055{\\fonttbl{\\f0\\fswiss\\fcharset162{\\*\\fname Arial;}"
           "Arial TUR;}{\\f1\\fnil\\fcharset0 Calibri;}}\r\n"
           "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1\\lang31\\f0\\fs22 "
           "\\'c7al\\'fd\\'fema \\b talimat\\'fd\\b0\\par\r\n"
           "\\pard\\f1 Step 2\\par\r\n}\r\n"
        << "Çalışma talimatı\nStep 2";
}

void RtfCodecTest::readsText()
{
    QFETCH(QString, rtf);
    QFETCH(QString, text);
    QTextDocument document;
    RtfCodec::read(rtf, document);
    // toRawText keeps the U+2029 paragraph separators and keeps non-breaking spaces and object
    // characters as they are, so these are mapped to "\n" before comparing.
    QCOMPARE(document.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')), text);
}

// Each row names a character offset and the format expected there; points, colour and family take
// the sentinel values noted beside their columns when the reader must leave that property unset.
void RtfCodecTest::readsFormats_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<double>("points"); // 0: the document's size
    QTest::addColumn<QColor>("color");  // invalid: automatic
    QTest::addColumn<QString>("family"); // empty: the document's font

    // The empty first entry of the colour table is the automatic colour, so \cf1 is red and \cf2
    // is blue.
    const QString colors = R"({\colortbl ;\red255\green0\blue0;\red0\green0\blue255;})";
    const QString fonts = R"({\fonttbl{\f0\fnil Arial;}{\f1\froman\fcharset0 Times New Roman;}})";
    QTest::newRow("bold") << R"({\rtf1 a{\b b}c})" << 1 << true << false << false << 0.0 << QColor() << "";
    QTest::newRow("group restores") << R"({\rtf1 a{\b b}c})" << 2 << false << false << false << 0.0 << QColor() << "";
    QTest::newRow("bold off") << R"({\rtf1\b a\b0 b})" << 1 << false << false << false << 0.0 << QColor() << "";
    QTest::newRow("italic") << R"({\rtf1\i a})" << 0 << false << true << false << 0.0 << QColor() << "";
    QTest::newRow("underline") << R"({\rtf1\ul a})" << 0 << false << false << true << 0.0 << QColor() << "";
    QTest::newRow("dotted underline") << R"({\rtf1\uld a})" << 0 << false << false << true << 0.0 << QColor() << "";
    QTest::newRow("underline none") << R"({\rtf1\ul a\ulnone b})" << 1 << false << false << false << 0.0 << QColor()
                                    << "";
    QTest::newRow("underline zero") << R"({\rtf1\ul a\ul0 b})" << 1 << false << false << false << 0.0 << QColor()
                                    << "";
    // \fs counts half points: 28 gives 14.0 and 21 gives 10.5.
    QTest::newRow("size in half points") << R"({\rtf1\fs28 a})" << 0 << false << false << false << 14.0 << QColor()
                                         << "";
    QTest::newRow("odd half points") << R"({\rtf1\fs21 a})" << 0 << false << false << false << 10.5 << QColor() << "";
    QTest::newRow("colour") << "{\\rtf1" + colors + "\\cf2 a}" << 0 << false << false << false << 0.0
                            << QColor(0, 0, 255) << "";
    // \cf0, like an index beyond the table, must leave the foreground unset instead of storing a
    // colour.
    QTest::newRow("automatic colour") << "{\\rtf1" + colors + "\\cf1 a\\cf0 b}" << 1 << false << false << false
                                      << 0.0 << QColor() << "";
    QTest::newRow("colour index beyond the table") << "{\\rtf1" + colors + "\\cf9 a}" << 0 << false << false << false
                                                   << 0.0 << QColor() << "";
    QTest::newRow("font") << "{\\rtf1\\deff0" + fonts + "\\f1 a}" << 0 << false << false << false << 0.0 << QColor()
                          << "Times New Roman";
    QTest::newRow("default font") << "{\\rtf1\\deff0" + fonts + " a}" << 0 << false << false << false << 0.0
                                  << QColor() << "Arial";
    QTest::newRow("plain resets") << "{\\rtf1" + colors + "\\b\\i\\ul\\fs30\\cf1 a\\plain b}" << 1 << false << false
                                  << false << 0.0 << QColor() << "";
    // Same input as the row above, checked at offset 0, before \plain: the size of \fs30 is 15
    // points.
    QTest::newRow("all at once") << "{\\rtf1" + colors + "\\b\\i\\ul\\fs30\\cf1 a\\plain b}" << 0 << true << true
                                 << true << 15.0 << QColor(255, 0, 0) << "";
}

void RtfCodecTest::readsFormats()
{
    QFETCH(QString, rtf);
    QFETCH(int, position);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(double, points);
    QFETCH(QColor, color);
    QFETCH(QString, family);

    QTextDocument document;
    RtfCodec::read(rtf, document);
    const QTextCharFormat format = formatAt(document, position);
    // Any weight from Bold upward counts as bold, so the test does not depend on the exact weight
    // the reader stores.
    QCOMPARE(format.fontWeight() >= QFont::Bold, bold);
    QCOMPARE(format.fontItalic(), italic);
    QCOMPARE(format.fontUnderline(), underline);
    QCOMPARE(format.fontPointSize(), points);
    // The presence of the property is compared, so an automatic colour must not be stored as
    // black.
    QCOMPARE(format.hasProperty(QTextFormat::ForegroundBrush), color.isValid());
    if (color.isValid()) {
        QCOMPARE(format.foreground().color(), color);
    }
    // value(0) yields an empty string when no family is set, which matches the empty sentinel of
    // the rows.
    QCOMPARE(format.fontFamilies().toStringList().value(0), family);
}

void RtfCodecTest::readsParagraphAlignment()
{
    QTextDocument document;
    // The last paragraph has no \pard, so the right alignment of the paragraph before would carry
    // over if \qj did not replace it; with no final \par there are exactly four blocks.
    RtfCodec::read(R"({\rtf1\pard\qc Centred\par\pard Left\par\pard\qr Right\par\qj Justified})", document);
    QCOMPARE(document.blockCount(), 4);
    const Qt::Alignment expected[] = {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignRight, Qt::AlignJustify};
    int i = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next(), ++i) {
        QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, expected[i]);
    }
}

// Each row holds a document as another program writes it, the lines describe() must show after
// reading, and pieces the rewritten RTF must contain verbatim so that data the document cannot
// show is kept.
void RtfCodecTest::keepsWhatAnotherProgramWrote_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QStringList>("expected"); // as describe() shows it
    QTest::addColumn<QStringList>("written");  // pieces the written RTF holds

    const QString header = R"({\rtf1\ansi\ansicpg1252\deff0)"
                           R"({\fonttbl{\f0\froman Times New Roman;}{\f3\fnil\fcharset2 Symbol;}})"
                           R"({\colortbl;\red0\green0\blue255;})"
                           "\r\n";
    // Wraps a body in the shared header, which has a font table, a colour table with blue at index
    // 1 and CRLF line ends, and closes it.
    const auto document = [&header](const QString& body) { return header + body + "}\r\n"; };

    // The goal sizes are in twips, so picwgoal60 and pichgoal30 give a 4x2-pixel display, the size
    // of the encoded image.
    const QString png = R"({\pict{\*\picprop\shplid1025{\sp{\sn shapeType}{\sv 75}}})"
                        R"(\pngblip\picw4\pich2\picwgoal60\pichgoal30)"
                        "\r\n" + pictureHex("PNG", Qt::red, {4, 2}) + "}";
    // Only the \shppict picture is shown; the \nonshppict alternative must neither add a second
    // image nor be written back.
    QTest::newRow("png picture in a shape group")
        << document(R"(\pard Before {\*\shppict)" + png
                    + R"(}{\nonshppict{\pict\wmetafile8\picw106\pich53 0100}} after\par)")
        << QStringList{"Before [image 4x2 #ff0000] after"} << QStringList{png};

    // Goal 120 twips is 8 pixels; scaled by 50% across and 200% down this gives 4x16.
    const QString jpeg = R"({\pict\jpegblip\picw8\pich8\picwgoal120\pichgoal120\picscalex50\picscaley200 )"
                         + pictureHex("JPEG", Qt::white, {8, 8}) + "}";
    QTest::newRow("scaled jpeg picture") << document(R"(\pard )" + jpeg + R"(\par)")
                                         << QStringList{"[image 4x16 #ffffff]"} << QStringList{jpeg};

    // A metafile cannot be shown, so it reads as a grey placeholder frame at its goal size (1440
    // by 720 twips, 96x48 pixels), and its group, the line break and \blipuid included, must be
    // written back unchanged.
    const QString metafile = R"({\pict\wmetafile8\picw2540\pich1270\picwgoal1440\pichgoal720 0100090000030a)"
                             "\r\n" R"(00000000{\*\blipuid 0123}})";
    QTest::newRow("metafile shows as a frame and is kept")
        << document(R"(\pard x)" + metafile + R"(y\par)") << QStringList{"x[image 96x48 #999999]y"}
        << QStringList{metafile};

    // The second row restates its properties in a group at its end, before \row; the first row's
    // borders and the \cellx positions must survive the rewrite.
    QTest::newRow("2x2 table between paragraphs")
        << document(R"(\pard Before\par)"
                    "\r\n"
                    R"(\trowd\trgaph108\trleft0\clbrdrt\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\cellx2880)"
                    R"(\clbrdrt\brdrs\brdrw10\cellx5760)"
                    "\r\n"
                    R"(\pard\intbl A1\cell\pard\intbl {\b B1}\cell\row)"
                    "\r\n"
                    R"(\trowd\trgaph108\trleft0\cellx2880\cellx5760)"
                    R"(\pard\intbl A2\par second\cell\pard\intbl B2\cell)"
                    R"({\trowd\trgaph108\trleft0\cellx2880\cellx5760\row})"
                    "\r\n"
                    R"(\pard After\par)")
        << QStringList{"Before", "table 2x2: A1 | B1 / A2 // second | B2", "After"}
        << QStringList{"\\cellx2880", "\\cellx5760", "\\brdrs"};
    // A table frame always has a block before and after it, so the document shows empty lines
    // around the table; the writer must start the table straight after the header, with no
    // paragraph mark before it.
    QTest::newRow("table opening the document")
        << document(R"(\trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row)")
        << QStringList{"", "table 1x2: a | b", ""} << QStringList{"}\n\\trowd"};
    // \clmgf and \clmrg merge cells across a row, \clvmgf and \clvmrg merge them down a column; an
    // empty merged cell adds no text.
    QTest::newRow("merged cells")
        << document(R"(\trowd\clmgf\cellx2000\clmrg\cellx4000\cellx6000\pard\intbl Wide\cell\cell Right\cell\row)"
                    R"(\trowd\clvmgf\cellx2000\cellx4000\cellx6000\pard\intbl Tall\cell b\cell c\cell\row)"
                    R"(\trowd\clvmrg\cellx2000\cellx4000\cellx6000\pard\intbl\cell e\cell f\cell\row)"
                    R"(\pard\par)")
        << QStringList{"", "table 3x3: Wide<1x2> | Right / Tall<2x1> | b | c / e | f", ""} << QStringList{};

    // \levelnfc23 marks the bullet level and \levelnfc0 the decimal level; \ls1 picks the override
    // that points at list 77 and \ilvl1 selects its second level. The pieces check the list text
    // written as a fallback for both levels.
    QTest::newRow("bulleted list with a numbered level")
        << document(R"({\*\listtable{\list\listtemplateid1{\listlevel\levelnfc23\levelnfcn23\leveljc0)"
                    R"({\leveltext\'01\u-3913 ?;}{\levelnumbers;}\f3\fi-360\li720})"
                    R"({\listlevel\levelnfc0\levelnfcn0{\leveltext\'02\'01.;}{\levelnumbers\'01;}\fi-360\li1440})"
                    R"(\listid77}})"
                    R"({\*\listoverridetable{\listoverride\listid77\listoverridecount0\ls1}})"
                    "\r\n"
                    R"(\pard Intro\par)"
                    R"({\listtext\pard\plain\f3 \'b7\tab}\pard\fi-360\li720\ls1 One\par)"
                    R"({\listtext\pard\plain 1.\tab}\pard\fi-360\li1440\ls1\ilvl1 Sub\par)"
                    R"({\listtext\pard\plain\f3 \'b7\tab}\pard\fi-360\li720\ls1 Two\par)"
                    R"(\pard After\par)")
        << QStringList{"Intro", "{disc/1 item 1} One", "{decimal/2 item 1} Sub", "{disc/1 item 2} Two", "After"}
        << QStringList{R"({\listtext\pard\plain \u8226\'95\tab})", R"({\listtext\pard\plain 1.\tab})"};
    // The older \pn form numbers paragraphs until \pard: "Weld" has no \pn of its own and still
    // continues as item 2, and \pnlcltr starts a list in lowercase letters.
    QTest::newRow("numbered lists of the older kind")
        << document(R"(\pard Steps\par)"
                    R"({\pntext\f0 1.\tab}{\*\pn\pnlvlbody\pnf0\pnindent0\pnstart1\pndec{\pntxta.}})"
                    R"(\fi-360\li720 Cut\par)"
                    R"({\pntext\f0 2.\tab}Weld\par)"
                    R"(\pard Then\par)"
                    R"x({\pntext\f0 a)\tab}{\*\pn\pnlvlbody\pnf0\pnindent0\pnstart1\pnlcltr{\pntxta)}})x"
                    R"(\fi-360\li720 Paint\par)")
        << QStringList{"Steps", "{decimal/1 item 1} Cut", "{decimal/1 item 2} Weld", "Then", "{alpha/1 item 1} Paint"}
        << QStringList{};
    QTest::newRow("bullets of the older kind")
        << document(R"({\pntext\f3\'B7\tab}{\*\pn\pnlvlblt\pnf3\pnindent0{\pntxtb\'B7}}\fi-720\li720 one\par)"
                    R"({\pntext\f3\'B7\tab}two\par\pard after\par)")
        << QStringList{"{disc/1 item 1} one", "{disc/1 item 2} two", "after"} << QStringList{};

    // Indents in twips are shown as twips again through describeBlock's factor of 15, so the
    // numbers match the RTF.
    QTest::newRow("indents")
        << document(R"(\pard\li720\ri360\fi-360 Hanging\par\pard\fi720 First line\par\pard Plain\par)")
        << QStringList{"{li720 ri360 fi-360} Hanging", "{fi720} First line", "Plain"} << QStringList{};
    // {\sub} ends with its group, while \super without a group lasts until \nosupersub; of the two
    // spaces after it, one is the delimiter.
    QTest::newRow("super- and subscript")
        << document(R"(\pard H{\sub 2}O and x{\super 2}\par\pard E = mc\super 2\nosupersub  ok\par)")
        << QStringList{"H_(2)O and x^(2)", "E = mc^(2) ok"} << QStringList{};
    // Alignment set inside a group applies to the paragraphs ended inside it, and "Body" after the
    // group is left-aligned again.
    QTest::newRow("alignment belongs to its group")
        << document(R"({\pard\qc Title\par}Body\par{\qr\b Signed\par}\pard\qj Last\par)")
        << QStringList{"{center} Title", "Body", "{right} Signed", "{justify} Last"} << QStringList{};
    // The paragraph takes the alignment in force at its \par, and by then the group holding \qc
    // has closed.
    QTest::newRow("alignment of a group closed before the paragraph mark")
        << document(R"(\pard Left {\qc inside} still\par)") << QStringList{"Left inside still"} << QStringList{};
    // The target in quotes sits in a nested group in \fldinst, and the shown text comes from
    // \fldrslt.
    QTest::newRow("hyperlink")
        << document(R"(\pard See {\field{\*\fldinst{HYPERLINK "https://example.com/x?a=1"}})"
                    R"({\fldrslt{\ul\cf1 the drawing}}} now\par)")
        << QStringList{"See <the drawing -> https://example.com/x?a=1> now"} << QStringList{};
}

void RtfCodecTest::keepsWhatAnotherProgramWrote()
{
    QFETCH(QString, rtf);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, written);

    // The document is checked after the first read, then written and read again, so the writer
    // must keep everything describe() shows.
    QTextDocument read;
    RtfCodec::read(rtf, read);
    QCOMPARE(describe(read), expected);

    const QString rewritten = RtfCodec::write(read);
    QTextDocument reread;
    RtfCodec::read(rewritten, reread);
    QCOMPARE(describe(reread), expected);
    for (const QString& piece : written) {
        QVERIFY2(rewritten.contains(piece), qPrintable(rewritten));
    }
    // A second save changes nothing: nothing is added or lost save after save.
    QCOMPARE(RtfCodec::write(reread), rewritten);
}

// The resource image is 3x2 while the format asks for 30x20, so the reread line shows that the
// writer keeps both the display size and the pixels, as a PNG picture.
void RtfCodecTest::writesAddedImagesAsPictures()
{
    QTextDocument document;
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    document.addResource(QTextDocument::ImageResource, QUrl("pasted.png"), image);
    QTextCursor cursor(&document);
    cursor.insertText("x");
    QTextImageFormat format;
    format.setName("pasted.png");
    format.setWidth(30);
    format.setHeight(20);
    cursor.insertImage(format);
    cursor.insertText("y");

    const QString rtf = RtfCodec::write(document);
    QVERIFY2(rtf.contains("{\\pict\\pngblip"), qPrintable(rtf));
    QTextDocument reread;
    RtfCodec::read(rtf, reread);
    QCOMPARE(describe(reread), QStringList{"x[image 30x20 #0000ff]y"});
}

// Builds a document with one run per format, text that needs escaping (braces, a backslash,
// non-Latin letters, a surrogate pair, a tab, a line separator, a non-breaking space) and an empty
// paragraph, and expects all of it back after a write and a read.
void RtfCodecTest::roundTripKeepsTextAndFormats()
{
    QTextDocument original;
    QTextCursor cursor(&original);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italicRed;
    italicRed.setFontItalic(true);
    italicRed.setForeground(QColor(200, 10, 20));
    QTextCharFormat underlinedLarge;
    underlinedLarge.setFontUnderline(true);
    underlinedLarge.setFontPointSize(16);
    QTextCharFormat serifHighlighted;
    serifHighlighted.setFontFamilies({QStringLiteral("DejaVu Serif")});
    serifHighlighted.setBackground(QColor(255, 255, 0));
    serifHighlighted.setFontStrikeOut(true);

    cursor.insertText(QStringLiteral("Step 1: "), plain);
    cursor.insertText(QStringLiteral("drill {6 mm} \\ "), bold);
    cursor.insertText(QStringLiteral("Çalışma ığüşöç Привет € 😀"), italicRed);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    cursor.insertText(QStringLiteral("tab\there") + QChar(QChar::LineSeparator) + QStringLiteral("next"),
                      underlinedLarge);
    // Two block breaks in a row leave an empty third paragraph, which is why four blocks are
    // expected.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("end\u00a0mark"), serifHighlighted);

    QTextDocument reread;
    RtfCodec::read(RtfCodec::write(original), reread);

    QCOMPARE(reread.toRawText(), original.toRawText());
    QCOMPARE(reread.blockCount(), 4);
    QCOMPARE(reread.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QList<Run> expected = runs(original);
    const QList<Run> actual = runs(reread);
    // The runs are compared one by one, so the reader must neither split nor merge the fragments
    // the original had.
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QTextCharFormat& want = expected.at(i).format;
        const QTextCharFormat& got = actual.at(i).format;
        QCOMPARE(actual.at(i).text, expected.at(i).text);
        QCOMPARE(got.fontWeight() >= QFont::Bold, want.fontWeight() >= QFont::Bold);
        QCOMPARE(got.fontItalic(), want.fontItalic());
        QCOMPARE(got.fontUnderline(), want.fontUnderline());
        QCOMPARE(got.fontStrikeOut(), want.fontStrikeOut());
        QCOMPARE(got.fontPointSize(), want.fontPointSize());
        QCOMPARE(got.foreground().color(), want.foreground().color());
        QCOMPARE(got.background().color(), want.background().color());
        // The family is checked only where the original set one, so a family the reader assigns to
        // an unset run is not a failure.
        if (!want.fontFamilies().toStringList().isEmpty()) {
            QCOMPARE(got.fontFamilies().toStringList().value(0), want.fontFamilies().toStringList().value(0));
        }
    }
}

void RtfCodecTest::writesOnlyAsciiWithFallbacks()
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("é ı €"));
    const QString rtf = RtfCodec::write(document);
    QVERIFY(RtfCodec::isRtf(rtf));
    for (const QChar c : rtf) {
        QVERIFY2(c.unicode() < 128, qPrintable(rtf));
    }
    // Readers that know no \uN show the Western code page's character, or "?".
    QVERIFY2(rtf.contains(QStringLiteral("\\u233\\'e9")), qPrintable(rtf));
    // A character the Western code page cannot encode gets "?" as its fallback.
    QVERIFY2(rtf.contains(QStringLiteral("\\u305?")), qPrintable(rtf));
    QVERIFY2(rtf.contains(QStringLiteral("\\u8364\\'80")), qPrintable(rtf));
    QCOMPARE(RtfCodec::toPlainText(rtf), QStringLiteral("é ı €"));
}

// Each case gives the text the reader must still produce from broken input: what came before the
// fault is kept, and a claimed size that is too large must not hang or crash.
void RtfCodecTest::malformedInputGivesWhatCouldBeRead()
{
    struct Case {
        QString rtf;
        QString text;
    };
    const Case cases[] = {
        {R"({\rtf1 unclosed {\b bold)", "unclosed bold"},
        {R"({\rtf1 a}}}})", "a"},
        {R"({\rtf1 \'zz x})", "zz x"},
        {R"({\rtf1 x\)", "x"},
        {R"({\rtf1 x\')", "x"},
        {R"({\rtf1\fs999999999999999999 big})", "big"},
        {R"({\rtf1{\colortbl;\red300\green-5\blue0;}\cf1 x\cf-3 y})", "xy"},
        {R"({\rtf1\uc999999 \u65?abc})", "A"},
        {R"({\rtf1\u99999999999999999999 x})", QString(QChar(0xFFFF))},
        {R"({\rtf1\bin999999999 x})", ""},
        {R"({\rtf1{\fonttbl{\f0 Arial)", ""},
        {QStringLiteral("{\\rtf1 ") + QString(5000, QLatin1Char('{')) + QStringLiteral("deep"), "deep"},
    };
    for (const Case& c : cases) {
        QCOMPARE(RtfCodec::toPlainText(c.rtf), c.text);
    }

    // Random mixtures of RTF pieces: whatever they give, reading must not fault.
    const QStringList pieces = {"{", "}", "\\", "\\par ", "\\b", "\\u", "-", "\\'", "f", "9", "\\fonttbl",
                                "\\colortbl", ";", "\\*", "\\bin", "\\uc", "\\cf", "\\f", "\\fs", "x", " ",
                                "\\red", "\\fcharset", "\\plain", "\\pard\\qc", "ş",
                                "\\trowd", "\\cellx900", "\\clmgf", "\\clmrg", "\\clvmgf", "\\clvmrg",
                                "\\cell", "\\row", "\\intbl", "\\pict", "\\pngblip", "89504e47", "\\ls1",
                                "\\ilvl1", "\\pn", "\\pnlvlblt", "\\listtable", "\\listoverridetable",
                                "\\ansicpg932", "\\'82", "\\super", "\\li-99999", "\\field", "\\fldinst"};
    // The fixed seed draws the same 300 inputs on every run, so a failing input can be reproduced.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 300; ++round) {
        QString rtf = QStringLiteral("{\\rtf1");
        const int length = random.bounded(1, 60);
        for (int i = 0; i < length; ++i) {
            rtf += pieces.at(random.bounded(int(pieces.size())));
        }
        QTextDocument document;
        RtfCodec::read(rtf, document);
        // The written output is read back into the same document, which exercises the writer on
        // every broken input; nothing is compared, and the test passes if reading and writing
        // finish.
        RtfCodec::read(RtfCodec::write(document), document);
    }
}

// Sizes claimed by the input are capped: 5000 cell boundaries give a table of 63 columns, and a
// goal of two billion twips gives a display of 4000x4000 with a stored image no larger than
// 256x256.
void RtfCodecTest::claimedSizesStayBounded()
{
    QTextDocument document;
    RtfCodec::read("{\\rtf1\\trowd" + QString("\\cellx9").repeated(5000) + "\\pard\\intbl x\\cell\\row"
                       + "\\pard{\\pict\\wmetafile8\\picwgoal2000000000\\pichgoal2000000000 00}}",
                   document);
    const QStringList lines = describe(document);
    // The three lines are the empty block before the table, the table and the picture's paragraph.
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(1).startsWith("table 1x63: x | "), qPrintable(lines.at(1)));
    // The metafile has no readable data, so it shows as the grey placeholder, at the capped size.
    QCOMPARE(lines.at(2), "[image 4000x4000 #999999]");
    const QTextImageFormat picture =
        document.find(QString(QChar::ObjectReplacementCharacter)).charFormat().toImageFormat();
    const QImage shown = document.resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>();
    QVERIFY(shown.width() <= 256 && shown.height() <= 256);
}

// Creates the application object and runs every slot of the class.
QTEST_MAIN(RtfCodecTest)
#include "tst_RtfCodec.moc"
