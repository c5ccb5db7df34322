/*
 * Runs the CLI binary as a child process with only command-line arguments and checks its exit
 * code, stdout and stderr. The --help call must print the usage on stdout and exit with 0. Each
 * refused command line must exit with 1, name its fault on stderr, point to --help and print
 * nothing on stdout. No database or workstation folder is set up, so these checks depend only on
 * argument parsing.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The command line of torvel-cli as a script meets it: general help, and the
// faults it must name before touching any database.
class tst_TorvelCli : public QObject {
    Q_OBJECT

private slots:
    void helpShowsTheUsage();
    void refusedCommandLines_data();
    void refusedCommandLines();
};

namespace {
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits at most 120000 ms, which is two minutes, and reads both streams as UTF-8. The offscreen
// platform lets the child start without a display.
Result run(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TORVEL_CLI_BINARY), arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
} // namespace

void tst_TorvelCli::helpShowsTheUsage()
{
    const Result result = run({QStringLiteral("--help")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains(QLatin1String("Usage: torvel-cli")), qPrintable(result.out));
    QVERIFY(result.out.contains(QLatin1String("--dir DIR")));
}

void tst_TorvelCli::refusedCommandLines_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // Each row pairs a command line with text that stderr must contain. "/no/such/folder" must be
    // reported as not a folder.
    QTest::newRow("nothing") << QStringList{} << "No command given.";
    QTest::newRow("unknown command") << QStringList{"explode"} << "Unknown command 'explode'.";
    QTest::newRow("dir without value") << QStringList{"query", "--dir"} << "--dir needs a folder.";
    QTest::newRow("dir not a folder") << QStringList{"--dir", "/no/such/folder", "query"}
                                      << "--dir: '/no/such/folder' is not a folder.";
}

void tst_TorvelCli::refusedCommandLines()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Result result = run(arguments);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(result.err.contains(QLatin1String("torvel-cli --help")));
    // A refused command line must leave stdout empty, so a script piping the output gets nothing.
    QVERIFY(result.out.isEmpty());
}

QTEST_GUILESS_MAIN(tst_TorvelCli)
#include "tst_TorvelCli.moc"
