// torvel-setup language: the shipped languages and the Language written into
// a workstation's LocalSettings.DB, with the names it refuses.

#include "dataset/LocalSettingsFile.h"
#include "dataset/ProgramPaths.h"

#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvel;
using namespace torvel::test;

namespace {

// exitCode stays -1 after a timeout or an abnormal exit, so such a run fails every comparison with
// 0, 1 or 2.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the setup binary on the offscreen platform so it needs no display, and waits up to 120000
// ms (two minutes). On a timeout it kills the process and waits again, so nothing outlives the
// test, and returns empty output with exit code -1.
Result runSetup(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TORVEL_SETUP_BINARY), arguments);
    Result result;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // A crashed process reports -1 here rather than whatever exitCode() holds.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// The settings file sits in a "Torvel" subfolder of the workstation folder.
QString settingsFile(const QString& dir) { return QDir(dir).filePath(QStringLiteral("Torvel/LocalSettings.DB")); }

LocalSettings readSettings(const QString& dir)
{
    // The file is read with the program's local table password, the same way the application reads
    // it.
    return LocalSettingsFile::read(settingsFile(dir), ProgramPaths::localTablePassword());
}

} // namespace

class LanguageSetupTest : public QObject {
    Q_OBJECT
private slots:
    void listsTheShippedLanguages();
    void writesTheLanguage_data();
    void writesTheLanguage();
    void refusesWhatIsNoLanguage_data();
    void refusesWhatIsNoLanguage();
};

void LanguageSetupTest::listsTheShippedLanguages()
{
    // English must come first; the remaining names are sorted before the comparison, so their
    // printed order does not matter.
    const Result result = runSetup({QStringLiteral("language"), QStringLiteral("--list")});
    QCOMPARE(result.exitCode, 0);
    // SkipEmptyParts drops the empty piece that follows the final newline.
    QStringList listed = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(listed.takeFirst(), QStringLiteral("English"));
    listed.sort();
    QCOMPARE(listed, (QStringList{"French", "German", "Italian", "Russian", "Spanish", "Turkish"}));
}

// Three rows switch between shipped languages. The last row shows that "--force" lets an unshipped
// name such as "Portuguese" be written.
void LanguageSetupTest::writesTheLanguage_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("language");
    QTest::newRow("Russian") << QStringList{} << "Russian";
    QTest::newRow("Turkish") << QStringList{} << "Turkish";
    QTest::newRow("back to English") << QStringList{} << "English";
    QTest::newRow("own language, forced") << QStringList{"--force"} << "Portuguese";
}

void LanguageSetupTest::writesTheLanguage()
{
    QFETCH(QStringList, extra);
    QFETCH(QString, language);
    TestDatabase db;
    QTemporaryDir dir;
    // The workstation files provide a LocalSettings.DB to read before the run and to rewrite
    // during it.
    db.writeWorkstationFiles(dir.path());
    const LocalSettings before = readSettings(dir.path());

    const Result result = runSetup(QStringList{"language", language, "--dir", dir.path()} + extra);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // The confirmation printed on standard output must name the language.
    QVERIFY(result.out.contains(language));
    const LocalSettings after = readSettings(dir.path());
    QCOMPARE(after.language, language);
    // The values read before the run are compared field by field, so changing the language leaves
    // the login fields unchanged.
    QCOMPARE(after.sqlUser, before.sqlUser);           // the server login is kept
    QCOMPARE(after.sqlPassword, before.sqlPassword);
}

// Refused arguments exit with 1; a folder without a workstation exits with 2. "../../German" is
// refused even with "--force", so forcing never lets a path through. Each message is matched as a
// substring of standard error.
void LanguageSetupTest::refusesWhatIsNoLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("not shipped") << QStringList{"language", "Klingon", "--dir", "@DIR"} << 1 << "not a shipped language";
    QTest::newRow("letter case") << QStringList{"language", "german", "--dir", "@DIR"} << 1 << "not a shipped language";
    QTest::newRow("a path, even forced") << QStringList{"language", "../../German", "--dir", "@DIR", "--force"} << 1
                                         << "cannot be a language name";
    QTest::newRow("no name") << QStringList{"language", "--dir", "@DIR"} << 1 << "Name one language";
    QTest::newRow("no folder") << QStringList{"language", "German"} << 1 << "--dir is required";
    QTest::newRow("no workstation there") << QStringList{"language", "German", "--dir", "@EMPTY"} << 2
                                          << "set up the workstation first";
}

void LanguageSetupTest::refusesWhatIsNoLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    TestDatabase db;
    QTemporaryDir dir;
    QTemporaryDir empty;
    db.writeWorkstationFiles(dir.path());
    // The placeholders stand for temporary folders whose paths are only known once this test runs.
    arguments.replaceInStrings(QStringLiteral("@DIR"), dir.path());
    arguments.replaceInStrings(QStringLiteral("@EMPTY"), empty.path());
    // The settings file's bytes are taken before the run to prove that a refused command changed
    // nothing in them.
    QFile file(settingsFile(dir.path()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    const Result result = runSetup(arguments);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // The empty folder must stay empty, so a refusal for a missing workstation creates no files
    // there either.
    QCOMPARE(QDir(empty.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
}

QTEST_MAIN(LanguageSetupTest)
#include "tst_LanguageSetup.moc"
