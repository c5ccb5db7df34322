/*
 * Checks LanguageFile, the sectioned key=value text behind the program's translations. It covers
 * parsing and writing back line for line, lookups that ignore letter case, and where setValue()
 * puts new keys and sections. It also covers how raw bytes are decoded, how a bracketed value is
 * unwrapped, and loading and saving. Most tests parse a string in memory and compare toText(). The
 * last two go through load() and save() in a temporary directory, so the path handed to the
 * constructor is the one read and written.
 */
#include "texts/LanguageFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace torvel;

class LanguageFileTest : public QObject {
    Q_OBJECT

private slots:
    void rewriteKeepsEveryLine_data();
    void rewriteKeepsEveryLine();
    void valuesAreFoundIgnoringLetterCase();
    void addedKeysGoAfterTheSectionsLastEntry();
    void addedSectionGoesToTheEnd();
    void replacedValueKeepsItsPlace();
    void decode_data();
    void decode();
    void usableText_data();
    void usableText();
    void saveCreatesTheFileAndWritesUtf8();
    void latin1FileIsRewrittenAsUtf8WithItsLinesKept();
};

// Each row is text that parse() must keep as written. That includes lines that are no entry at
// all: comments, blanks, a line with no key before '=', plain words, an unclosed bracket, and an
// entry above any section header.
void LanguageFileTest::rewriteKeepsEveryLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("comments and blank lines")
        << "; made by hand\n\n[TMainForm]\n# a note\nMainForm_Caption=Hauptfenster\n\n  \n[TAboutBox]\nx=1\n";
    QTest::newRow("windows line ends") << "[TMainForm]\r\nPageControl_Tabs[0]=Eins\r\nPageControl_Tabs[1]=Zwei\r\n";
    QTest::newRow("no final line end") << "[A]\nkey=value";
    QTest::newRow("lines that are no entry") << "[A]\n=no key\njust words\n[not closed\nk = v = w\n";
    QTest::newRow("lines before any section") << "orphan=1\n[A]\nk=v\n";
}

void LanguageFileTest::rewriteKeepsEveryLine()
{
    QFETCH(QString, text);
    LanguageFile file;
    file.parse(text);
    // The only change a round trip may make is adding a line end to a last line that lacks one, so
    // "[A]\nkey=value" comes back with a final '\n'. An empty text stays empty rather than
    // becoming one newline.
    QString expected = text;
    if (!expected.isEmpty() && !expected.endsWith(QLatin1Char('\n'))) {
        expected += QLatin1Char('\n');
    }
    QCOMPARE(file.toText(), expected);
    // Parsing alone counts as no change.
    QVERIFY(!file.isModified());
}

void LanguageFileTest::valuesAreFoundIgnoringLetterCase()
{
    LanguageFile file;
    // The text gathers the awkward cases: blanks around key and value, an index inside the key, a
    // value holding '=', one key written twice in different case, a commented entry, and a second
    // section whose name differs only in case.
    file.parse("[TMainForm]\n"
               "OKButton_Caption = &Tamam \n"
               "Grid_ColumnsCaption[2]=Stok Kodu\n"
               "Formula=a=b\n"
               "Twice=first\n"
               "twice=second\n"
               "; Commented=no\n"
               "[tmainform]\n"
               "Other=later section of the same name\n");
    // Section and key both match regardless of case, and blanks around the value are trimmed, so "
    // &Tamam " comes back as "&Tamam".
    QCOMPARE(file.value("tmainFORM", "okbutton_caption"), std::optional<QString>("&Tamam"));
    QCOMPARE(file.value("TMainForm", "grid_columnscaption[2]"), std::optional<QString>("Stok Kodu"));
    // The bracketed index is simply part of the key, so [1] and [2] are different keys.
    QCOMPARE(file.value("TMainForm", "Grid_ColumnsCaption[1]"), std::nullopt);
    // Only the first '=' splits key from value.
    QCOMPARE(file.value("TMainForm", "Formula"), std::optional<QString>("a=b"));
    // Of two keys equal but for case, the first one wins.
    QCOMPARE(file.value("TMainForm", "TWICE"), std::optional<QString>("first"));
    QCOMPARE(file.value("TMainForm", "Commented"), std::nullopt);
    // Only the first section of a name is searched; the later [tmainform] is not merged into it.
    QCOMPARE(file.value("TMainForm", "Other"), std::nullopt);
    QCOMPARE(file.value("TAboutBox", "OKButton_Caption"), std::nullopt);
    // keys() gives the first section's keys in file order with their written case, both "Twice"
    // and "twice" included; the commented line is no key.
    QCOMPARE(file.keys("TMainForm"),
             QStringList({"OKButton_Caption", "Grid_ColumnsCaption[2]", "Formula", "Twice", "twice"}));
}

void LanguageFileTest::addedKeysGoAfterTheSectionsLastEntry()
{
    LanguageFile file;
    // Section A ends in a comment and a blank line, B holds only a blank line, and C is the text's
    // last line.
    file.parse("[A]\n"
               "one=1\n"
               "; closing comment\n"
               "\n"
               "[B]\n"
               "\n"
               "[C]\n");
    // "a" reaches [A] since names ignore case. The new entry goes right after "one=1", ahead of
    // the trailing comment and blank. In B, which has no entries, it goes right after the header.
    file.setValue("a", "two", "2");
    file.setValue("B", "first", "x");
    file.setValue("C", "Tabs[0]", "<Seite>");
    QVERIFY(file.isModified());
    QCOMPARE(file.toText(), QStringLiteral("[A]\n"
                                           "one=1\n"
                                           "two=2\n"
                                           "; closing comment\n"
                                           "\n"
                                           "[B]\n"
                                           "first=x\n"
                                           "\n"
                                           "[C]\n"
                                           "Tabs[0]=<Seite>\n"));
    QCOMPARE(file.value("A", "TWO"), std::optional<QString>("2"));
    QCOMPARE(file.value("A", "one"), std::optional<QString>("1"));
}

void LanguageFileTest::addedSectionGoesToTheEnd()
{
    // An empty file gets the new section with '\n' ends and no blank line before it.
    LanguageFile empty;
    empty.setValue("TSplashForm", "SplashForm_Caption", "<>");
    QCOMPARE(empty.toText(), QStringLiteral("[TSplashForm]\nSplashForm_Caption=<>\n"));

    LanguageFile file;
    // A parsed file with CRLF ends gets a blank separator line and the new section, all in CRLF.
    file.parse("[A]\r\nk=v\r\n");
    file.setValue("B", "k", "w");
    QCOMPARE(file.toText(), QStringLiteral("[A]\r\nk=v\r\n\r\n[B]\r\nk=w\r\n"));
    QCOMPARE(file.sections(), QStringList({"A", "B"}));
}

void LanguageFileTest::replacedValueKeepsItsPlace()
{
    LanguageFile file;
    file.parse("[A]\nFirst=1\nSecond=2\n");
    // An existing key, matched regardless of case, is rewritten in place and keeps its written
    // case "First".
    file.setValue("A", "FIRST", "one");
    QCOMPARE(file.toText(), QStringLiteral("[A]\nFirst=one\nSecond=2\n"));
    // Each line break in a value, '\n' or "\r\n", becomes one blank, so the entry stays a single
    // line: "two\nlines\r\nhere" is stored as "two lines here".
    file.setValue("A", "Second", "two\nlines\r\nhere");
    QCOMPARE(file.toText(), QStringLiteral("[A]\nFirst=one\nSecond=two lines here\n"));
    QCOMPARE(file.value("A", "second"), std::optional<QString>("two lines here"));
}

// Valid UTF-8 is read as UTF-8, and a leading byte-order mark is dropped. Any input that is not
// valid UTF-8 is read as Latin-1 throughout.
void LanguageFileTest::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("k=v") << "k=v";
    QTest::newRow("utf-8") << QByteArray("k=Gr\xc3\xb6\xc3\x9f" "e \xd0\x9f") << QString::fromUtf8("k=Größe П");
    QTest::newRow("utf-8 with byte-order mark") << QByteArray("\xef\xbb\xbfk=\xc3\xa7") << QString::fromUtf8("k=ç");
    QTest::newRow("latin-1") << QByteArray("k=Gr\xf6\xdf" "e") << QString::fromUtf8("k=Größe");
    // One invalid byte switches the whole input to Latin-1, so the earlier valid two-byte sequence
    // becomes the two characters "Ã§".
    QTest::newRow("latin-1 after valid utf-8") << QByteArray("a=\xc3\xa7\nb=\xe7") << QString::fromUtf8("a=Ã§\nb=ç");
    // A multi-byte sequence cut off at the end counts as invalid, so the lone lead byte is read as
    // Latin-1.
    QTest::newRow("truncated utf-8 sequence") << QByteArray("k=\xc3") << QString::fromUtf8("k=Ã");
}

void LanguageFileTest::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(LanguageFile::decode(bytes), text);
}

// usableText() removes one pair of angle brackets only when the value both starts with '<' and
// ends with '>'. Blanks inside are kept, and every other value comes back unchanged.
void LanguageFileTest::usableText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "Kaydet" << "Kaydet";
    QTest::newRow("bracketed") << "<Kaydet>" << "Kaydet";
    QTest::newRow("bracketed blanks") << "< Kaydet >" << " Kaydet ";
    QTest::newRow("bracketed empty") << "<>" << "";
    QTest::newRow("a lone bracket") << "<" << "<";
    QTest::newRow("only opening") << "<Kaydet" << "<Kaydet";
    QTest::newRow("only closing") << "Kaydet>" << "Kaydet>";
    QTest::newRow("brackets inside") << "a <b> c" << "a <b> c";
    // Only the outer pair goes: "<<root>>" becomes "<root>".
    QTest::newRow("one pair only") << "<<root>>" << "<root>";
    QTest::newRow("empty") << "" << "";
}

void LanguageFileTest::usableText()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    QCOMPARE(LanguageFile::usableText(value), text);
}

// save() creates the file, writes UTF-8 with '\n' ends, and clears the modified flag.
void LanguageFileTest::saveCreatesTheFileAndWritesUtf8()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Production.Forms.Russian");
    LanguageFile file(path);
    QVERIFY(file.load()); // missing: empty, no error
    QVERIFY(file.sections().isEmpty());
    file.setValue("TMainForm", "MainForm_Caption", QString::fromUtf8("Управление производством"));
    QVERIFY2(file.save(), qPrintable(file.errorString()));
    QVERIFY(!file.isModified());

    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // The raw bytes are compared with the UTF-8 encoding of the text, so any other encoding on
    // disk fails here.
    QCOMPARE(raw.readAll(), QString::fromUtf8("[TMainForm]\nMainForm_Caption=Управление производством\n").toUtf8());

    // A second LanguageFile on the same path must read the Cyrillic value back intact.
    LanguageFile reread(path);
    QVERIFY(reread.load());
    QCOMPARE(reread.value("TMainForm", "MainForm_Caption"),
             std::optional<QString>(QString::fromUtf8("Управление производством")));
}

// A Latin-1 file with CRLF ends, a comment and a trailing blank line is loaded, given one more
// key, and saved. The result keeps every line in place, now in UTF-8, with the new entry in CRLF
// after the section's last entry.
void LanguageFileTest::latin1FileIsRewrittenAsUtf8WithItsLinesKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Production.Constants.German");
    {
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::WriteOnly));
        // These bytes are not valid UTF-8, so load() has to take the Latin-1 path.
        raw.write("; \xdc" "bersetzung\r\n[TMainForm]\r\nStrAuthInsert=Einf\xfcgen\r\n\r\n");
    }
    LanguageFile file(path);
    QVERIFY(file.load());
    QCOMPARE(file.value("TMainForm", "StrAuthInsert"), std::optional<QString>(QString::fromUtf8("Einfügen")));
    file.setValue("TMainForm", "StrAuthUpdate", "Update");
    // setValue() marked the file modified, so saveIfModified() writes it and must succeed.
    QVERIFY(file.saveIfModified());

    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(raw.readAll()),
             QString::fromUtf8("; Übersetzung\r\n[TMainForm]\r\nStrAuthInsert=Einfügen\r\nStrAuthUpdate=Update\r\n\r\n"));
}

// Only a QCoreApplication is created, since none of these tests needs widgets.
QTEST_GUILESS_MAIN(LanguageFileTest)
#include "tst_LanguageFile.moc"
