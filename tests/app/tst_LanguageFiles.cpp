// The shipped language files against the program: every key the windows and
// message tables fill in by themselves must be in each file, and no file may
// keep a key that no window has any more.

#include "app/MainForm.h"
#include "app/LocalPageView.h"
#include "app/SplashForm.h"
#include "app/ConnectionRepair.h"
#include "app/TDBConnectionForm.h"

#include "access/LoginDatabase.h"
#include "reporting/ReportPreview.h"
#include "reporting/ReportTexts.h"
#include "texts/DialogLanguage.h"
#include "texts/LanguageFile.h"
#include "texts/LanguageSettings.h"
#include "texts/ProductionMessages.h"

#include "access/AccessFixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"
#include "texts/LanguageWorkstation.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace torvel;
using namespace torvel::test;

namespace {

QString shippedFolder() { return QStringLiteral(TORVEL_SHIPPED_LANGUAGES); }

// Windows that are no section of the language files: the two report windows
// show only the report's title and the engine's texts (ReportTexts).
const QStringList windowsWithoutSection{QStringLiteral("TProductionWorkorderReportForm"),
                                        QStringLiteral("TLaborFeedbackReportForm")};

// Remembers every text the report engine's windows ask Qt for.
class RecordingTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    // Claims to hold texts although nothing is ever loaded into it.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // Only texts asked for under a context starting with "torvel::" are kept. The 8 is the
        // length of that prefix, so "torvel::ReportPreview" is kept and "QDialog" is not.
        if (context && qstrncmp(context, "torvel::", 8) == 0) {
            asked.insert(QString::fromUtf8(sourceText));
        }
        // An empty answer leaves the text untranslated, because Qt then falls back to the source
        // text, so recording never changes what the preview shows.
        return {};
    }
    // Mutable because translate() is const. A set, so a text asked for many times is held once.
    mutable QSet<QString> asked;
};

// Placeholders, accelerators and filter separators a translation must keep.
struct Marks {
    // Sorted after collecting, so a translation may put "%1" and "%s" in another order than the
    // English does.
    QStringList placeholders;
    // Counts an '&' followed by a character that is neither '&' nor whitespace, so "A & B" counts
    // none.
    int accelerators = 0;
    int bars = 0;
    int questionMarks = 0;
    bool operator==(const Marks&) const = default;
};

// Counts the marks of one text. For example, "Delete %s from %1?" gives placeholders ["%1", "%s"],
// no accelerator, no '|' and one '?'.
Marks marksOf(const QString& text)
{
    Marks marks;
    // The placeholder pattern matches a single digit, "%d" or "%s", so "%10" yields only "%1". The
    // pattern is static so it is compiled once.
    static const QRegularExpression placeholder(QStringLiteral("%(\\d|[ds])"));
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        marks.placeholders.append(it.next().captured());
    }
    marks.placeholders.sort();
    static const QRegularExpression accelerator(QStringLiteral("&[^&\\s]"));
    marks.accelerators = int(text.count(accelerator));
    marks.bars = int(text.count(QLatin1Char('|')));
    marks.questionMarks = int(text.count(QLatin1Char('?')));
    return marks;
}

// One-line summary of the English marks for a fault message. The question-mark count is left out
// because that fault has its own message.
QString describe(const Marks& marks)
{
    return QStringLiteral("placeholders [%1], %2 accelerator(s), %3 '|'")
        .arg(marks.placeholders.join(QLatin1Char(' ')))
        .arg(marks.accelerators)
        .arg(marks.bars);
}

// "section/key" of every entry of a file.
QStringList entriesOf(const LanguageFile& file)
{
    QStringList entries;
    for (const QString& section : file.sections()) {
        // Entries under the empty section name are left out of both the collected and the shipped
        // lists.
        if (section.isEmpty()) {
            continue;
        }
        for (const QString& key : file.keys(section)) {
            entries.append(section + QLatin1Char('/') + key);
        }
    }
    return entries;
}

// Caps a failure message at 40 entries. With 55 entries, 40 are shown and then "... and 15 more".
// The list is taken by value, so resize() leaves the caller's list alone.
QString listed(QStringList entries)
{
    constexpr qsizetype shown = 40;
    const qsizetype total = entries.size();
    if (total > shown) {
        entries.resize(shown);
        entries.append(QStringLiteral("... and %1 more").arg(total - shown));
    }
    return entries.join(QStringLiteral("\n  "));
}

} // namespace

// Test fixture. initTestCase() collects the keys and English texts every window writes. The
// data-driven slots then compare each shipped language against that collection.
class LanguageFilesTest : public QObject {
    Q_OBJECT
public:
    // Run by QTEST_MAIN before the application object is created, so process setup for the page
    // view is already done when it exists.
    static void initMain() { LocalPageView::prepareProcess(); }

private slots:
    void initTestCase();
    void everyWindowClassIsCollected();
    void shippedFilesHoldEveryKeyAndNoOther_data();
    void shippedFilesHoldEveryKeyAndNoOther();
    void translationsKeepPlaceholdersAndAccelerators_data();
    void translationsKeepPlaceholdersAndAccelerators();
    void fontsOfEachLanguage_data();
    void fontsOfEachLanguage();
    void reportEngineTextsOfEveryLanguage();

private:
    // Shared by the data functions, giving one row per language from shippedLanguages().
    void addLanguageRows();
    LanguageFile m_forms;      // the keys and English texts the program writes itself
    LanguageFile m_constants;
    // Sections whose windows were actually created. everyWindowClassIsCollected() and
    // fontsOfEachLanguage() both rely on this list.
    QStringList m_collectedSections;
};

// Runs the self-filling step of every window into a fresh pair of files,
// as a workstation set to a language nobody has translated yet would.
void LanguageFilesTest::initTestCase()
{
    ScriptedPrompter prompter;
    TestDatabase db(TestDatabase::Content::Schema);
    // The main form is later built from administratorSession(), and this adds the "Admin" user to
    // the schema-only database beforehand.
    TORVEL_VERIFY_SQL(addUser(db.connection(), QStringLiteral("Admin"), QVariant()));
    // The process id makes the language name unique, so no shipped file and no other test process
    // shares these file names.
    const QString language = QStringLiteral("Collected%1").arg(QCoreApplication::applicationPid());
    LanguageWorkstation workstation(db, language);
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // The windows' self-filling writes into these two files in the program folder. They are read
    // back once every window is gone.
    const QString formsPath = programFolder.filePath(QStringLiteral("Production.Forms.") + language);
    const QString constantsPath = programFolder.filePath(QStringLiteral("Production.Constants.") + language);
    {
        LoginDatabase login;
        TORVEL_VERIFY_SQL(login.open());
        TSplashForm splash(login);
        // Showing the splash must put its section into the constants file; this is checked at the
        // end of initTestCase().
        splash.show();
        m_collectedSections.append(QStringLiteral("TSplashForm"));
    }
    {
        // The connection wizard takes the language the login window does.
        const LanguageSettings settings(language);
        MessageTable messages = wizardMessages();
        // The wizard's messages are filled from the same constants file under its own section
        // before the wizard is built.
        messages.translateFile(settings.constantsFile(), QStringLiteral("TDBConnectionForm"));
        ConnectionRepair repair(messages);
        TDBConnectionForm wizard(repair, messages);
        wizard.translate(settings);
        m_collectedSections.append(QStringLiteral("TDBConnectionForm"));
    }
    {
        ProductionDataModule module;
        TORVEL_VERIFY_SQL(module.load());
        MessageTable messages = productionMessages();
        const LoginSession session = administratorSession();
        TMainForm form(module, session, messages);
        form.show();
        m_collectedSections.append(QStringLiteral("TMainForm"));
        // The dialog loop below depends on dialog translation being on once the main form is
        // shown.
        QVERIFY(DialogLanguage::isTranslationOn());
        for (const DialogClass& dialog : dialogClasses()) {
            std::unique_ptr<QWidget> window;
            // The macro wraps the assignment, so a dialog that fails to create reports its SQL
            // error.
            TORVEL_VERIFY_SQL(window = dialog.create(module, messages, &form));
            // A window reporting a section other than its row's section would write its keys under
            // the wrong name.
            QCOMPARE(DialogLanguage::sectionOf(*window), QString::fromLatin1(dialog.section));
            DialogLanguage::applyTo(*window);
            m_collectedSections.append(QString::fromLatin1(dialog.section));
        }
    }
    DialogLanguage::follow(QString(), false);
    m_forms = LanguageFile(formsPath);
    m_constants = LanguageFile(constantsPath);
    QVERIFY(m_forms.load());
    QVERIFY(m_constants.load());
    // Kept for whoever adds keys to the shipped files (see languages/README).
    if (const QString out = qEnvironmentVariable("TORVEL_LANGUAGE_KEYS_OUT"); !out.isEmpty()) {
        QDir().mkpath(out);
        QFile::remove(QDir(out).filePath(QStringLiteral("Production.Forms.Collected")));
        QFile::remove(QDir(out).filePath(QStringLiteral("Production.Constants.Collected")));
        QVERIFY(QFile::copy(formsPath, QDir(out).filePath(QStringLiteral("Production.Forms.Collected"))));
        QVERIFY(QFile::copy(constantsPath, QDir(out).filePath(QStringLiteral("Production.Constants.Collected"))));
    }
    // The collected files are deleted from the program folder once their content is loaded into
    // m_forms and m_constants.
    QFile::remove(formsPath);
    QFile::remove(constantsPath);
    // Confirms the collection really happened before any comparison relies on it.
    QVERIFY(m_forms.sections().contains(QStringLiteral("TMainForm")));
    QVERIFY(m_constants.sections().contains(QStringLiteral("TSplashForm")));
}

// A window class added to the program without a row in dialogClasses()
// would ship untranslated; its class is found in the sources.
void LanguageFilesTest::everyWindowClassIsCollected()
{
    const QString sources = QStringLiteral(TORVEL_SOURCE_FOLDER);
    QVERIFY(QDir(sources).exists());
    // Matches headers such as "class TMainForm : public QMainWindow" and captures "TMainForm". A
    // T-class without a public base, or with a lowercase second letter, is not matched.
    static const QRegularExpression windowClass(QStringLiteral("\\bclass\\s+(T[A-Z]\\w*)\\s*:\\s*public\\s+\\w+"));
    QStringList missing;
    for (QDirIterator it(sources, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile header(it.next());
        QVERIFY(header.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(header.readAll());
        for (auto match = windowClass.globalMatch(text); match.hasNext();) {
            const QString name = match.next().captured(1);
            // A class counts as covered if it was collected or is one of the two report windows.
            if (!m_collectedSections.contains(name) && !windowsWithoutSection.contains(name)) {
                // The header's file name is added so the class can be found.
                missing.append(name + QStringLiteral(" (") + it.fileName() + QLatin1Char(')'));
            }
        }
    }
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("Window classes missing from dialogClasses() in tests/texts/LanguageWorkstation.h:\n  ")
                        + listed(missing)));
}

void LanguageFilesTest::addLanguageRows()
{
    QTest::addColumn<QString>("language");
    for (const QString& language : shippedLanguages()) {
        QTest::newRow(qPrintable(language)) << language;
    }
}

void LanguageFilesTest::shippedFilesHoldEveryKeyAndNoOther_data() { addLanguageRows(); }

void LanguageFilesTest::shippedFilesHoldEveryKeyAndNoOther()
{
    QFETCH(QString, language);
    // The same check runs for the Forms file and the Constants file. Each kind is paired with its
    // collected file through a pointer to the member.
    for (const auto& [kind, collected] : {std::pair{QStringLiteral("Forms"), &m_forms},
                                          std::pair{QStringLiteral("Constants"), &m_constants}}) {
        // For example, kind "Forms" and language "Spanish" give "Production.Forms.Spanish" in the
        // shipped folder.
        LanguageFile shipped(QDir(shippedFolder()).filePath(QStringLiteral("Production.%1.%2").arg(kind, language)));
        QVERIFY2(QFile::exists(shipped.path()), qPrintable(shipped.path()));
        QVERIFY(shipped.load());
        const QStringList want = entriesOf(*collected);
        const QStringList have = entriesOf(shipped);
        // The sets are only for lookups. The lists are still walked, so the reports keep the
        // files' order.
        const QSet<QString> wantSet(want.cbegin(), want.cend());
        const QSet<QString> haveSet(have.cbegin(), have.cend());
        QStringList lacking;
        for (const QString& entry : want) {
            if (!haveSet.contains(entry)) {
                lacking.append(entry);
            }
        }
        QStringList stale;
        for (const QString& entry : have) {
            if (!wantSet.contains(entry)) {
                stale.append(entry);
            }
        }
        QVERIFY2(lacking.isEmpty(), qPrintable(QStringLiteral("%1 lacks %2 key(s) the program has:\n  %3")
                                                   .arg(shipped.path())
                                                   .arg(lacking.size())
                                                   .arg(listed(lacking))));
        QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("%1 holds %2 key(s) no window has any more:\n  %3")
                                                 .arg(shipped.path())
                                                 .arg(stale.size())
                                                 .arg(listed(stale))));
        // Once nothing is lacking or stale, both files hold the same set of entries. A shipped key
        // listed twice then makes the list one longer than the set.
        QCOMPARE(have.size(), wantSet.size()); // no key twice
    }
}

void LanguageFilesTest::translationsKeepPlaceholdersAndAccelerators_data() { addLanguageRows(); }

// A lost "%s" drops the record's name from a message, a lost "&" the
// keyboard access, a lost "|" breaks the file dialog's filter, and a "?"
// where the English has none is a character the file's writer could not hold.
void LanguageFilesTest::translationsKeepPlaceholdersAndAccelerators()
{
    QFETCH(QString, language);
    QStringList faults;
    for (const auto& [kind, collected] : {std::pair{QStringLiteral("Forms"), &m_forms},
                                          std::pair{QStringLiteral("Constants"), &m_constants}}) {
        LanguageFile shipped(QDir(shippedFolder()).filePath(QStringLiteral("Production.%1.%2").arg(kind, language)));
        QVERIFY2(QFile::exists(shipped.path()), qPrintable(shipped.path()));
        QVERIFY(shipped.load());
        for (const QString& section : collected->sections()) {
            for (const QString& key : collected->keys(section)) {
                const auto english = collected->value(section, key);
                const auto translated = shipped.value(section, key);
                // A missing entry on either side is skipped here. For example, English "&Save"
                // translated as "Guardar" fails; so does "&Guardar &ya", which has two
                // accelerators.
                if (!english || !translated) {
                    continue; // reported by the completeness check
                }
                const Marks want = marksOf(LanguageFile::usableText(*english));
                const Marks have = marksOf(LanguageFile::usableText(*translated));
                if (want.placeholders != have.placeholders || want.bars != have.bars
                    || (want.accelerators > 0) != (have.accelerators > 0) || have.accelerators > 1) {
                    faults.append(QStringLiteral("%1/%2=%3: wants %4").arg(section, key, *translated, describe(want)));
                } else if (have.questionMarks > want.questionMarks) {
                    faults.append(QStringLiteral("%1/%2=%3: '?' the English text does not have").arg(section, key, *translated));
                }
            }
        }
    }
    // All faults of both files are gathered first, so one run lists every bad entry of the
    // language.
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults in %2:\n  ").arg(faults.size()).arg(language)
                                          + listed(faults)));
}

void LanguageFilesTest::fontsOfEachLanguage_data()
{
    QTest::addColumn<QString>("language");
    // The character-set value every collected section of that language's Forms file must carry.
    QTest::addColumn<int>("charset");
    QTest::addColumn<QString>("sample"); // a letter of the language's own script
    // The language list here is fixed by hand and is not taken from shippedLanguages().
    QTest::newRow("Spanish") << "Spanish" << 0 << QStringLiteral("ó");
    QTest::newRow("Turkish") << "Turkish" << 162 << QStringLiteral("ş");
    QTest::newRow("German") << "German" << 0 << QStringLiteral("ä");
    QTest::newRow("French") << "French" << 0 << QStringLiteral("é");
    QTest::newRow("Italian") << "Italian" << 0 << QStringLiteral("à");
    QTest::newRow("Russian") << "Russian" << 204 << QStringLiteral("д");
}

// Each window's character set is the language's, and the file holds the
// language's letters as letters (UTF-8), not as "?" or Latin-1 bytes.
void LanguageFilesTest::fontsOfEachLanguage()
{
    QFETCH(QString, language);
    QFETCH(int, charset);
    QFETCH(QString, sample);
    const QString path = QDir(shippedFolder()).filePath(QStringLiteral("Production.Forms.") + language);
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // The raw bytes are searched for the sample's UTF-8 encoding. A file stored as Latin-1 or with
    // '?' in place of the letter fails.
    QVERIFY2(bytes.contains(sample.toUtf8()), qPrintable(path));
    LanguageFile shipped(path);
    QVERIFY(shipped.load());
    for (const QString& section : m_collectedSections) {
        const QStringList keys = shipped.keys(section);
        // The first key of the section ending in "_FontCharset" is the one checked. A section with
        // none fails at the next line.
        const auto charsetKey = std::find_if(keys.cbegin(), keys.cend(), [](const QString& key) {
            return key.endsWith(QLatin1String("_FontCharset"));
        });
        QVERIFY2(charsetKey != keys.cend(), qPrintable(section));
        // A key without a value reads as an empty text, and toInt() turns that into 0.
        QCOMPARE(LanguageFile::usableText(shipped.value(section, *charsetKey).value_or(QString())).toInt(), charset);
    }
}

// The preview asks for its texts through Qt; each of them has a translation
// in every table, so a new button cannot stay English unnoticed.
void LanguageFilesTest::reportEngineTextsOfEveryLanguage()
{
    RecordingTranslator recorder;
    QCoreApplication::installTranslator(&recorder);
    {
        ReportPage page;
        page.size = QSizeF(210, 297);
        ReportPreview preview({page, page}, QStringLiteral("Report"));
        preview.show();
    }
    QCoreApplication::removeTranslator(&recorder);
    // Proves the recorder saw the preview's calls at all. Without this, an empty set would pass
    // the loop below.
    QVERIFY(recorder.asked.contains(QStringLiteral("Print")));
    const QStringList known = ReportTexts::englishTexts();
    for (const QString& text : std::as_const(recorder.asked)) {
        QVERIFY2(known.contains(text), qPrintable(QStringLiteral("\"%1\" has no entry in ReportTexts").arg(text)));
    }
    // The report tables must cover the same languages, in the same order, as the shipped files.
    QCOMPARE(ReportTexts::languages(), shippedLanguages());
    for (const QString& language : shippedLanguages()) {
        const ReportTexts texts(language);
        for (const QString& english : known) {
            // The context carries the same "torvel::" prefix the recorder filters on.
            const QString translated = texts.translate("torvel::ReportPreview", english.toUtf8().constData());
            QVERIFY2(!translated.isEmpty(), qPrintable(language + QStringLiteral(": ") + english));
            QCOMPARE(marksOf(translated).placeholders, marksOf(english).placeholders);
        }
    }
}

// The moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(LanguageFilesTest)
#include "tst_LanguageFiles.moc"
