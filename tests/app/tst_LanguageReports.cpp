// The report layout of the language in force: each report screen makes its
// report window with the workstation's Language, and the window prints with
// <Report>.<Language>.xml from the workstation's Reports folder; a language
// without layouts prints with the built-in one.

#include "data/ProductionDataModule.h"
#include "workorders/TProductionWorkorderReportForm.h"
#include "workshop/TLaborFeedbackReportForm.h"

#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"
#include "texts/LanguageWorkstation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

using namespace torvel;
using namespace torvel::test;

class LanguageReportsTest : public QObject {
    Q_OBJECT
private slots:
    void layoutOfTheLanguageInForce_data();
    void layoutOfTheLanguageInForce();
};

// Seven languages ship report layouts; the other two rows expect the built-in layout. "german"
// differs from "German" only in letter case, so the layout lookup matches the name exactly, not
// case-insensitively.
void LanguageReportsTest::layoutOfTheLanguageInForce_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("hasLayouts");
    for (const QString& language : QStringList{"English", "Spanish", "Turkish", "German", "French", "Italian", "Russian"}) {
        QTest::newRow(qPrintable(language)) << language << true;
    }
    QTest::newRow("unknown language") << "Klingon" << false;
    QTest::newRow("letter case differs") << "german" << false;
}

void LanguageReportsTest::layoutOfTheLanguageInForce()
{
    QFETCH(QString, language);
    QFETCH(bool, hasLayouts);
    ScriptedPrompter prompter;
    TestDatabase db;
    // The workstation is set to the row's language before the module loads, so the module's
    // Language setting is that string (checked below).
    LanguageWorkstation workstation(db, language);
    const QDir shipped(QStringLiteral(TORVEL_SHIPPED_REPORTS));
    const QDir reports(QDir(workstation.programFilesDir()).filePath(QStringLiteral("Torvel/Reports")));
    QVERIFY(QDir().mkpath(reports.path()));
    // Every shipped *.xml layout is copied into the workstation's Reports folder. A language with
    // no file of its own, such as "Klingon", finds none there and falls back to the built-in
    // layout.
    for (const QString& name : shipped.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        QVERIFY(QFile::copy(shipped.filePath(name), reports.filePath(name)));
    }
    ProductionDataModule module;
    TORVEL_VERIFY_SQL(module.load());
    // The forms are built from this setting, so it must equal the row's language, letter case
    // included.
    QCOMPARE(module.localSettings().language, language);

    // As the Work Orders and Labor Feedback screens make them.
    std::unique_ptr<ReportForm> forms[] = {
        std::make_unique<TProductionWorkorderReportForm>(module.productionDatabase(), module.localSettings().language),
        std::make_unique<TLaborFeedbackReportForm>(module.productionDatabase(), module.localSettings().language),
    };
    // Paired with the forms array by index: index 0 is the work order form with "ProductionOrder",
    // index 1 the labor feedback form with "ProductionLaborFeedback".
    const QStringList layouts{QStringLiteral("ProductionOrder"), QStringLiteral("ProductionLaborFeedback")};
    for (int i = 0; i < 2; ++i) {
        ReportForm& form = *forms[i];
        // Canonical paths are compared so that different spellings of the same folder still match.
        QCOMPARE(QDir(form.reportsFolder()).canonicalPath(), reports.canonicalPath());
        TORVEL_VERIFY_SQL(form.prepare());
        // An empty problem text is expected in both cases: falling back to the built-in layout is
        // not reported as a problem.
        QCOMPARE(form.layoutProblem(), QString());
        if (hasLayouts) {
            // For example, German and index 0 give "ProductionOrder.German.xml" in the Reports
            // folder.
            const QString expected = reports.filePath(QStringLiteral("%1.%2.xml").arg(layouts.at(i), language));
            QCOMPARE(QFileInfo(form.layoutFile()).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());
        } else {
            QCOMPARE(form.layoutFile(), QString()); // the built-in layout
        }
    }
}

QTEST_MAIN(LanguageReportsTest)
#include "tst_LanguageReports.moc"
