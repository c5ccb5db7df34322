#include "widgets/RtfCodec.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace torvel;

namespace {

QTextCharFormat formatAt(const QTextDocument& document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position + 1); // the format of the character before the cursor
    return cursor.charFormat();
}

struct Run {
    QString text;
    QTextCharFormat format;
};

QList<Run> runs(const QTextDocument& document)
{
    QList<Run> result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            result.append({it.fragment().text(), it.fragment().charFormat()});
        }
        result.append({QStringLiteral("\n"), {}});
    }
    return result;
}

} // namespace

class RtfCodecTest : public QObject {
    Q_OBJECT

private slots:
    void readsText_data();
    void readsText();
    void readsFormats_data();
    void readsFormats();
    void readsParagraphAlignment();
    void roundTripKeepsTextAndFormats();
    void writesOnlyAsciiWithFallbacks();
    void malformedInputGivesWhatCouldBeRead();
};

void RtfCodecTest::readsText_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("simple") << R"({\rtf1\ansi Hello})" << "Hello";
    QTest::newRow("paragraphs, the last mark adds none") << R"({\rtf1 One\par Two\par})" << "One\nTwo";
    QTest::newRow("empty paragraph") << R"({\rtf1 A\par\par B})" << "A\n\nB";
    QTest::newRow("escaped symbols") << R"({\rtf1 a\\b\{c\}})" << "a\\b{c}";
    QTest::newRow("delimiter space is consumed") << R"({\rtf1\b bold\b0  x})" << "bold x";
    QTest::newRow("file line ends are no text") << "{\\rtf1 ab\r\ncd\n}" << "abcd";
    QTest::newRow("escaped line end is a paragraph") << "{\\rtf1 ab\\\ncd}" << "ab\ncd";
    QTest::newRow("tab and nonbreaking space") << R"({\rtf1 a\tab b\~c})" << "a\tb\u00a0c";
    QTest::newRow("western code page") << R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80 \'93q\'94})" << "café € “q”";
    QTest::newRow("turkish code page") << R"({\rtf1\ansi\ansicpg1254 \'fd\'f0\'de\'dd})" << "ığŞİ";
    QTest::newRow("turkish font charset")
        << R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset162 Tahoma;}}\f0 \'fd\'fe})" << "ış";
    QTest::newRow("cyrillic font charset")
        << R"({\rtf1\ansi{\fonttbl{\f0\fnil Arial;}{\f1\fnil\fcharset204 Arial;}}\f1 \'cf\'f0\'e8\f0 \'e9})" << "Приé";
    QTest::newRow("unicode with fallback") << R"({\rtf1\uc1 \u351?ok})" << "şok";
    QTest::newRow("unicode with escaped fallback") << R"({\rtf1\uc1\u231\'e7a})" << "ça";
    QTest::newRow("unicode with two fallback characters") << R"({\rtf1\uc2\u1055??x})" << "Пx";
    QTest::newRow("unicode without fallback") << R"({\rtf1\uc0\u8364 5})" << "€5";
    QTest::newRow("negative unicode, surrogate pair") << R"({\rtf1\uc1\u-10179?\u-8704?!})" << "😀!";
    QTest::newRow("fallback skip ends with the group") << R"({\rtf1\uc2{\u351?}b})" << "şb";
    QTest::newRow("symbol words") << R"({\rtf1\lquote a\rquote \emdash  \bullet })" << "‘a’— •";
    QTest::newRow("tables and information are skipped")
        << R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;}{\stylesheet{\s0 Normal;}})"
           R"({\info{\title Secret}{\author Me}}{\*\generator Msftedit 5.41;}Text})"
        << "Text";
    QTest::newRow("unknown starred group") << R"({\rtf1 a{\*\unknown{b}c}d})" << "ad";
    QTest::newRow("field shows its result") << R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})"
                                            << "link";
    QTest::newRow("binary data is skipped") << R"({\rtf1 a{\pict\bin3 {}}}b})" << "ab";
    QTest::newRow("text after the document") << R"({\rtf1 a}garbage)" << "a";
    QTest::newRow("plain text is taken as it is") << "plain {text}\nsecond line" << "plain {text}\nsecond line";
    QTest::newRow("empty") << "" << "";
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
    QCOMPARE(document.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')), text);
}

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
    QTest::newRow("size in half points") << R"({\rtf1\fs28 a})" << 0 << false << false << false << 14.0 << QColor()
                                         << "";
    QTest::newRow("odd half points") << R"({\rtf1\fs21 a})" << 0 << false << false << false << 10.5 << QColor() << "";
    QTest::newRow("colour") << "{\\rtf1" + colors + "\\cf2 a}" << 0 << false << false << false << 0.0
                            << QColor(0, 0, 255) << "";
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
    QCOMPARE(format.fontWeight() >= QFont::Bold, bold);
    QCOMPARE(format.fontItalic(), italic);
    QCOMPARE(format.fontUnderline(), underline);
    QCOMPARE(format.fontPointSize(), points);
    QCOMPARE(format.hasProperty(QTextFormat::ForegroundBrush), color.isValid());
    if (color.isValid()) {
        QCOMPARE(format.foreground().color(), color);
    }
    QCOMPARE(format.fontFamilies().toStringList().value(0), family);
}

void RtfCodecTest::readsParagraphAlignment()
{
    QTextDocument document;
    RtfCodec::read(R"({\rtf1\pard\qc Centred\par\pard Left\par\pard\qr Right\par\qj Justified})", document);
    QCOMPARE(document.blockCount(), 4);
    const Qt::Alignment expected[] = {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignRight, Qt::AlignJustify};
    int i = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next(), ++i) {
        QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, expected[i]);
    }
}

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
    QVERIFY2(rtf.contains(QStringLiteral("\\u305?")), qPrintable(rtf));
    QVERIFY2(rtf.contains(QStringLiteral("\\u8364\\'80")), qPrintable(rtf));
    QCOMPARE(RtfCodec::toPlainText(rtf), QStringLiteral("é ı €"));
}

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
                                "\\red", "\\fcharset", "\\plain", "\\pard\\qc", "ş"};
    QRandomGenerator random(20240611);
    for (int round = 0; round < 300; ++round) {
        QString rtf = QStringLiteral("{\\rtf1");
        const int length = random.bounded(1, 60);
        for (int i = 0; i < length; ++i) {
            rtf += pieces.at(random.bounded(int(pieces.size())));
        }
        QTextDocument document;
        RtfCodec::read(rtf, document);
        RtfCodec::read(RtfCodec::write(document), document);
    }
}

QTEST_MAIN(RtfCodecTest)
#include "tst_RtfCodec.moc"
