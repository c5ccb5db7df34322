/*
 * Tests LocalSettingsFile's static write and read, which keep one LocalSettings record in a table
 * file at a given path and report failure with a DatabaseError. Each test works inside its own
 * QTemporaryDir, so no file outlives it. Tests write with a table password and read back with the
 * same one, then compare the fields, look for text in the raw bytes, or check which files the
 * folder holds.
 */
#include "dataset/DatabaseError.h"
#include "dataset/LocalSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvel;

// The workstation's Paradox settings table: what is written reads back,
// text is cut at the column widths, the table is protected by its password,
// and broken or missing files give clear errors.
class tst_LocalSettingsFile : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void textIsCutAtTheColumnWidth();
    void protectedTableHidesItsContent();
    void rewriteReplacesTheTable();
    void unreadableFiles_data();
    void unreadableFiles();
    void writeIntoMissingFolderLeavesNothing();
};

// The rows cover a protected table, an unprotected one with an empty table password, non-ASCII
// text with a negative startup category, and a record of empty strings.
void tst_LocalSettingsFile::roundTrip_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("tablePassword");

    QTest::newRow("protected") << "torvel" << "s3cret" << "English" << 2 << "TorvelLocalCfg7";
    QTest::newRow("plain table") << "postgres" << "" << "Deutsch" << 0 << "";
    QTest::newRow("accented text") << "müller" << "pässwörd" << "Français" << -1 << "TorvelLocalCfg7";
    QTest::newRow("empty row") << "" << "" << "" << 0 << "TorvelLocalCfg7";
}

void tst_LocalSettingsFile::roundTrip()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, language);
    QFETCH(int, category);
    QFETCH(QString, tablePassword);
    QTemporaryDir dir;
    const QString path = dir.filePath("LocalSettings.DB");
    LocalSettings written;
    written.sqlUser = user;
    written.sqlPassword = password;
    written.language = language;
    written.startupCategory = category;
    written.defaultWebPage = "http://intranet/production";
    written.defaultFileFolder = "/srv/documents";
    // Any DatabaseError becomes a test failure carrying its user text instead of leaving the slot
    // as an exception.
    try {
        LocalSettingsFile::write(path, written, tablePassword);
        const LocalSettings read = LocalSettingsFile::read(path, tablePassword);
        QCOMPARE(read.sqlUser, user);
        QCOMPARE(read.sqlPassword, password);
        QCOMPARE(read.language, language);
        QCOMPARE(read.startupCategory, category);
        QCOMPARE(read.defaultWebPage, written.defaultWebPage);
        QCOMPARE(read.defaultFileFolder, written.defaultFileFolder);
    } catch (const DatabaseError& error) {
        QFAIL(qPrintable(error.userText()));
    }
    // Nothing but the table is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"LocalSettings.DB"});
}

// Over-long text is cut rather than refused: 40 characters become 30 for the user, 25 become 20
// for the password, 60 become 50 for the language, and 300 become 255 for the web page.
void tst_LocalSettingsFile::textIsCutAtTheColumnWidth()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("LocalSettings.DB");
    LocalSettings written;
    written.sqlUser = QString(40, u'u');
    written.sqlPassword = QString(25, u'p');
    written.language = QString(60, u'l');
    written.defaultWebPage = QString(300, u'w');
    try {
        LocalSettingsFile::write(path, written, "TorvelLocalCfg7");
        const LocalSettings read = LocalSettingsFile::read(path, "TorvelLocalCfg7");
        QCOMPARE(read.sqlUser, QString(30, u'u'));
        QCOMPARE(read.sqlPassword, QString(20, u'p'));
        QCOMPARE(read.language, QString(50, u'l'));
        QCOMPARE(read.defaultWebPage, QString(255, u'w'));
    } catch (const DatabaseError& error) {
        QFAIL(qPrintable(error.userText()));
    }
}

// The same record is written twice, without and with a table password; the unprotected file must
// contain the password text as written, and the protected file must contain neither the password
// nor the user name.
void tst_LocalSettingsFile::protectedTableHidesItsContent()
{
    QTemporaryDir dir;
    LocalSettings settings;
    settings.sqlUser = "productionlogin";
    settings.sqlPassword = "VerySecretWord";
    settings.language = "English";
    const QString plainPath = dir.filePath("plain.DB");
    const QString protectedPath = dir.filePath("protected.DB");
    try {
        LocalSettingsFile::write(plainPath, settings, QString());
        LocalSettingsFile::write(protectedPath, settings, "TorvelLocalCfg7");
    } catch (const DatabaseError& error) {
        QFAIL(qPrintable(error.userText()));
    }
    // A file that cannot be opened gives an empty array, so the check on the unprotected file
    // fails.
    const auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QVERIFY(bytes(plainPath).contains("VerySecretWord"));
    QVERIFY(!bytes(protectedPath).contains("VerySecretWord"));
    QVERIFY(!bytes(protectedPath).contains("productionlogin"));
}

// A second write to an existing path must replace the table, so reading gives the second user
// rather than failing or keeping the first.
void tst_LocalSettingsFile::rewriteReplacesTheTable()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("LocalSettings.DB");
    LocalSettings first;
    first.sqlUser = "first";
    first.language = "English";
    LocalSettings second = first;
    second.sqlUser = "second";
    try {
        LocalSettingsFile::write(path, first, "TorvelLocalCfg7");
        LocalSettingsFile::write(path, second, "TorvelLocalCfg7");
        QCOMPARE(LocalSettingsFile::read(path, "TorvelLocalCfg7").sqlUser, QStringLiteral("second"));
    } catch (const DatabaseError& error) {
        QFAIL(qPrintable(error.userText()));
    }
}

// Without create the path stays absent; the empty file and the 2,600-byte text file both exist but
// must be refused as unreadable tables.
void tst_LocalSettingsFile::unreadableFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("create");
    QTest::addColumn<QString>("messagePart");

    QTest::newRow("missing file") << QByteArray() << false << "does not exist";
    QTest::newRow("empty file") << QByteArray() << true << "not a readable Paradox table";
    QTest::newRow("text file") << QByteArray("SQLUser=sa\nSQLPassword=x\n").repeated(100) << true
                               << "not a readable Paradox table";
}

void tst_LocalSettingsFile::unreadableFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, create);
    QFETCH(QString, messagePart);
    QTemporaryDir dir;
    const QString path = dir.filePath("LocalSettings.DB");
    if (create) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    try {
        LocalSettingsFile::read(path, "TorvelLocalCfg7");
        QFAIL("an unreadable settings table was read");
    } catch (const DatabaseError& error) {
        // The message must name the kind of failure and must contain the file's path.
        QVERIFY2(error.message().contains(messagePart), qPrintable(error.userText()));
        QVERIFY(error.message().contains(path));
    }
}

// The "absent" folder is never created, so the write must throw and the temporary folder must stay
// without any entry, hidden ones included.
void tst_LocalSettingsFile::writeIntoMissingFolderLeavesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("absent/LocalSettings.DB");
    try {
        LocalSettingsFile::write(path, LocalSettings{}, "TorvelLocalCfg7");
        QFAIL("a settings table was written into a missing folder");
    } catch (const DatabaseError& error) {
        QVERIFY(error.message().contains("does not exist"));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
}

QTEST_MAIN(tst_LocalSettingsFile)
#include "tst_LocalSettingsFile.moc"
