/*
 * Checks GridValueFormat::text, which turns a cell value into display text by a number pattern,
 * against a table of value, pattern and expected text. The default locale is set to US English
 * first, so the expected strings use a comma between digit groups and a point before decimals.
 */
#include "widgets/GridValueFormat.h"

#include <QLocale>
#include <QTest>

using namespace torvel;

class DisplayFormatTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void numbersFollowThePattern_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // 0 marks a digit always shown and # one shown only when needed; a trailing blank in the
        // pattern is copied into the result.
        QTest::newRow("two decimals, grouped, literal blank kept") << QVariant(1234567.5) << "###,###,##0.00 "
                                                                   << "1,234,567.50 ";
        // 0.123456 to four places gives 0.1235, the fifth digit 5 rounding up.
        QTest::newRow("four decimals rounds") << QVariant(0.123456) << "###,###,##0.0000 " << "0.1235 ";
        QTest::newRow("zero shows its leading digit") << QVariant(0.0) << "###,##0.00 " << "0.00 ";
        QTest::newRow("negative") << QVariant(-2.5) << "###,##0.00 " << "-2.50 ";
        QTest::newRow("optional decimals trimmed") << QVariant(3.1) << "0.##" << "3.1";
        QTest::newRow("optional decimals all gone") << QVariant(3.0) << "0.##" << "3";
        QTest::newRow("no grouping without a comma") << QVariant(12345.0) << "0.0" << "12345.0";
        QTest::newRow("an integer takes the format too") << QVariant(1500) << "#,##0" << "1,500";
        // A null value gives empty text rather than zeros, and a string passes through whatever
        // the pattern.
        QTest::newRow("null stays empty") << QVariant() << "###,##0.00 " << "";
        QTest::newRow("text ignores a number format") << QVariant(QStringLiteral("n/a")) << "0.00" << "n/a";
        QTest::newRow("empty format is the plain text") << QVariant(2.5) << "" << "2.5";
    }
    void numbersFollowThePattern()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(GridValueFormat::text(value, format), expected);
    }
};

QTEST_GUILESS_MAIN(DisplayFormatTest)
#include "tst_DisplayFormat.moc"
