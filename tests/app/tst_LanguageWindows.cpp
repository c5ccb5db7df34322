// Each shipped language on the real windows: the main window, a dialog, a
// message, a grid menu, the report preview and Qt's own buttons, read from
// the files beside the program as a workstation set to that language reads
// them. Also the rules for "English", for a language nobody ships and for
// bracketed values.

#include "app/LocalPageView.h"
#include "app/MainForm.h"

#include "reporting/ReportPreview.h"
#include "reporting/ReportTexts.h"
#include "texts/DialogLanguage.h"
#include "texts/FormTranslator.h"
#include "texts/LanguageFile.h"
#include "texts/ProductionMessages.h"
#include "widgets/DataGrid.h"
#include "widgets/GridHeaderView.h"
#include "widgets/GridTexts.h"

#include "access/AccessFixtures.h"
#include "support/ScriptedPrompter.h"
#include "support/TestDatabase.h"
#include "texts/LanguageWorkstation.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace torvel;
using namespace torvel::test;

namespace {

// English panel captions in tab order; each shipped translation at the same index must differ from
// them.
const QStringList englishPanels{"Work Orders", "Workshop Control", "Operations Plan", "Work Centers",
                                "Calendar",    "Tasks",            "Descriptions"};

// Language files are looked up beside the running test executable, as the program looks beside
// itself.
QString programFile(const QString& name) { return QDir(QCoreApplication::applicationDirPath()).filePath(name); }

// A missing or unreadable file gives an empty array, the same as an empty file.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A missing key yields the visible marker "(missing Section/Key)", so a failed comparison shows
// which key was absent instead of an empty string. The value then goes through
// LanguageFile::usableText, so the expectation is the usable form of the file value, not the raw
// one.
QString shippedText(const LanguageFile& file, const QString& section, const QString& key)
{
    return LanguageFile::usableText(file.value(section, key).value_or(QStringLiteral("(missing %1/%2)").arg(section, key)));
}

// The texts of the header menu a right click on the grid's header opens.
QStringList headerMenuTexts(DataGrid& grid)
{
    // The zero timer fires in the first event loop that runs after the emit. The list is filled
    // before this function returns only if the header's handler runs a nested loop, as a menu's
    // exec does; otherwise it comes back empty, which the caller checks.
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions()) {
                // Separators are skipped, so the first entry is the first command of the menu.
                if (!action->isSeparator()) {
                    texts.append(action->text());
                }
            }
            // Closing the popup ends its loop, so the emit below returns.
            menu->close();
        }
    });
    // Emitting the signal directly stands in for a right click at (5, 5) without sending mouse
    // events.
    emit grid.header()->customContextMenuRequested(QPoint(5, 5));
    return texts;
}

// A main window on a workstation set to a language.
struct LanguageFixture {
    // The workstation is set to the language before module.load(), so the module reads that
    // language. "Admin" is added with a null password.
    explicit LanguageFixture(const QString& language) : workstation(db, language)
    {
        addUser(db.connection(), QStringLiteral("Admin"), QVariant());
        module.load();
        form = std::make_unique<TMainForm>(module, session, messages);
        form->show();
    }
    // The window is destroyed first; then DialogLanguage is reset with an empty language, so a
    // later test in the same process does not inherit this one's dialog language.
    ~LanguageFixture()
    {
        form.reset();
        DialogLanguage::follow(QString(), false);
    }

    // Declaration order is construction order: db is built before workstation, whose initializer
    // uses it, and module after workstation.
    ScriptedPrompter prompter;
    TestDatabase db{TestDatabase::Content::Schema};
    LanguageWorkstation workstation;
    ProductionDataModule module;
    LoginSession session = administratorSession();
    MessageTable messages = productionMessages();
    std::unique_ptr<TMainForm> form;
};

} // namespace

class LanguageWindowsTest : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls initMain before it creates the application object, which is when
    // LocalPageView::prepareProcess runs.
    static void initMain() { LocalPageView::prepareProcess(); }

private slots:
    void shippedLanguageOnTheWindows_data();
    void shippedLanguageOnTheWindows();
    void englishReadsAndWritesNothing();
    void unknownLanguageFillsItsFilesButKeepsComponentTexts();
};

// English has no row here; englishReadsAndWritesNothing covers it. Each row gives the text Qt's
// own Cancel button must show in that language.
void LanguageWindowsTest::shippedLanguageOnTheWindows_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("qtCancel"); // Qt's own "Cancel" button in the language
    QTest::newRow("Spanish") << "Spanish" << "Cancelar";
    QTest::newRow("Turkish") << "Turkish" << "İptal";
    QTest::newRow("German") << "German" << "Abbrechen";
    QTest::newRow("French") << "French" << "Annuler";
    QTest::newRow("Italian") << "Italian" << "Annulla";
    QTest::newRow("Russian") << "Russian" << "Отмена";
}

void LanguageWindowsTest::shippedLanguageOnTheWindows()
{
    QFETCH(QString, language);
    QFETCH(QString, qtCancel);
    const QString formsPath = programFile(QStringLiteral("Production.Forms.") + language);
    const QString constantsPath = programFile(QStringLiteral("Production.Constants.") + language);
    LanguageFile forms(formsPath);
    LanguageFile constants(constantsPath);
    // Existence is checked first, so a missing file fails with a message saying where the files
    // should be.
    QVERIFY2(QFile::exists(formsPath) && QFile::exists(constantsPath), "the files ship beside the program");
    QVERIFY(forms.load());
    QVERIFY(constants.load());
    // The files' bytes are kept to show at the end that nothing was written back into them.
    const QByteArray formsBefore = bytesOf(formsPath);
    const QByteArray constantsBefore = bytesOf(constantsPath);

    std::unique_ptr<LanguageFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<LanguageFixture>(language));
    TMainForm& form = *f->form;

    // Captions: the seven panels and the window's character set.
    QTabWidget* panels = form.panels();
    for (int i = 0; i < panels->count(); ++i) {
        const QString shipped = shippedText(forms, QStringLiteral("TMainForm"), QStringLiteral("MainPanels_Tabs[%1]").arg(i));
        QCOMPARE(panels->tabText(i), shipped);
        // A translation that merely repeats the English caption fails here.
        QVERIFY2(shipped != englishPanels.at(i), qPrintable(shipped));
    }
    // The expected window property is 162 for Turkish, 204 for Russian and 0 for every other row;
    // Spanish, for instance, expects 0.
    const int charset = language == QLatin1String("Turkish") ? 162 : language == QLatin1String("Russian") ? 204 : 0;
    QCOMPARE(form.property(FormTranslator::fontCharsetProperty).toInt(), charset);

    // A message, as the delete guard asks it.
    const QString question = f->messages.text(msg::StrThisrecordwillbedeleted);
    // The message table's text must come from the constants file's TMainForm section.
    QCOMPARE(question, shippedText(constants, QStringLiteral("TMainForm"), QStringLiteral("StrThisrecordwillbedeleted")));
    QVERIFY(question != QLatin1String("This record will be deleted, are you sure?"));

    // A grid's header menu speaks the language of MsgLangRes.
    DataGrid* grid = nullptr;
    // The first grid that has a model and allows sorting is used; its header menu must start with
    // the sort-ascending text.
    for (DataGrid* candidate : form.findChildren<DataGrid*>()) {
        if (candidate->model() && candidate->isSortingEnabled()) {
            grid = candidate;
            break;
        }
    }
    QVERIFY(grid);
    const QStringList menu = headerMenuTexts(*grid);
    QVERIFY2(!menu.isEmpty(), "the header menu opened");
    const QString sortAscending = f->messages.text(u"StrcxSGridSortColumnAsc");
    QCOMPARE(menu.first(), sortAscending);
    QVERIFY(sortAscending != QLatin1String("Sort Ascending"));
    // GridTexts is a global lookup, so while this language is active it must agree with the
    // message table.
    QCOMPARE(GridTexts::text(GridTextKey::FilterBoxCustom), f->messages.text(u"StrcxSFilterBoxCustomCaption"));

    // A dialog takes the main window's file: a lookup's caption and columns.
    for (const DialogClass& dialogClass : dialogClasses()) {
        // Only the TComponentLookup dialog class is opened; all other classes are skipped.
        if (qstrcmp(dialogClass.section, "TComponentLookup") != 0) {
            continue;
        }
        std::unique_ptr<QWidget> dialog;
        TORVEL_VERIFY_SQL(dialog = dialogClass.create(f->module, f->messages, &form));
        dialog->show();
        const QString section = QStringLiteral("TComponentLookup");
        // The caption key is the dialog's object name plus "_Caption" in the TComponentLookup
        // section of the forms file.
        QCOMPARE(dialog->windowTitle(), shippedText(forms, section, dialog->objectName() + QStringLiteral("_Caption")));
        auto* lookupGrid = dialog->findChild<DataGrid*>();
        QVERIFY(lookupGrid);
        const QStringList captions = lookupGrid->columnCaptions();
        QVERIFY(!captions.isEmpty());
        QCOMPARE(captions.first(),
                 shippedText(forms, section, lookupGrid->objectName() + QStringLiteral("_ColumnsCaption[0]")));
        dialog->close();
    }

    // The About box names the translator.
    QString translator;
    // onExec stands in for the modal exec: it shows the box, reads the translator label and
    // returns Accepted, so showAbout returns without a user.
    f->prompter.onExec = [&translator](QDialog& box) {
        box.show();
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("TranlatorLabel"))) {
            translator = label->text();
        }
        return int(QDialog::Accepted);
    };
    form.showAbout();
    QVERIFY(!translator.isEmpty());
    QCOMPARE(translator, shippedText(forms, QStringLiteral("TAboutBox"), QStringLiteral("TranlatorLabel_Caption")));

    // The report engine's texts and Qt's own dialogs.
    ReportPage page;
    page.size = QSizeF(210, 297);
    // A single page is enough to build the preview and its actions.
    ReportPreview preview({page}, QStringLiteral("Report"));
    auto* print = preview.findChild<QAction*>(QStringLiteral("PrintAction"));
    QVERIFY(print);
    // The expected text comes from ReportTexts for the same language, and it must not be the
    // English "Print".
    QCOMPARE(print->text(), ReportTexts(language).translate("torvel::ReportPreview", "Print"));
    QVERIFY(print->text() != QLatin1String("Print"));
    // Qt's own catalogue for the language must be installed, so Qt's dialogs translate too.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), qtCancel);

    // Every key was in the files: nothing was written back.
    f.reset();
    QVERIFY2(bytesOf(formsPath) == formsBefore, "the forms file gained keys");
    QVERIFY2(bytesOf(constantsPath) == constantsBefore, "the constants file gained keys");
    QCOMPARE(GridTexts::text(GridTextKey::SortColumnAsc), QStringLiteral("Sort Ascending"));
    QCOMPARE(ReportPreview::tr("Print"), QStringLiteral("Print"));
}

void LanguageWindowsTest::englishReadsAndWritesNothing()
{
    // Other tests may write their own language files into this folder at the
    // same time, so only the files English could touch are compared.
    QMap<QString, QByteArray> before;
    // Only the shipped languages' files are recorded, as the comment above explains.
    for (const QString& language : shippedLanguages()) {
        for (const QString& kind : {QStringLiteral("Forms"), QStringLiteral("Constants")}) {
            const QString path = programFile(QStringLiteral("Production.%1.%2").arg(kind, language));
            before.insert(path, bytesOf(path));
        }
    }
    std::unique_ptr<LanguageFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<LanguageFixture>(QStringLiteral("English")));
    QCOMPARE(f->form->panels()->tabText(0), QStringLiteral("Work Orders"));
    QVERIFY(!DialogLanguage::isTranslationOn());
    QCOMPARE(GridTexts::text(GridTextKey::SortColumnAsc), QStringLiteral("Sort Ascending"));
    QCOMPARE(ReportPreview::tr("Print"), QStringLiteral("Print"));
    f.reset();
    // English must not create files of its own.
    QVERIFY(!QFile::exists(programFile(QStringLiteral("Production.Forms.English"))));
    QVERIFY(!QFile::exists(programFile(QStringLiteral("Production.Constants.English"))));
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        QVERIFY2(bytesOf(it.key()) == it.value(), qPrintable(it.key()));
    }
}

// A language nobody ships: its files are applied (and created with the
// English texts); a value in brackets loses them; the grid, the report
// engine and Qt's dialogs stay English.
void LanguageWindowsTest::unknownLanguageFillsItsFilesButKeepsComponentTexts()
{
    // The process id makes the language name unique per run, so tests running at the same time
    // never share these files.
    const QString language = QStringLiteral("Klingon%1").arg(QCoreApplication::applicationPid());
    const QString formsPath = programFile(QStringLiteral("Production.Forms.") + language);
    const QString constantsPath = programFile(QStringLiteral("Production.Constants.") + language);
    {
        QFile forms(formsPath);
        QVERIFY(forms.open(QIODevice::WriteOnly));
        // Only panel 1 is translated, with a value in angle brackets and inner spaces: "<
        // Werkstatt >" is expected to show as " Werkstatt ", brackets gone and spaces kept.
        forms.write("[TMainForm]\nMainPanels_Tabs[1]=< Werkstatt >\n");
        QFile constants(constantsPath);
        QVERIFY(constants.open(QIODevice::WriteOnly));
        // The grid key is given a translation here, yet the grid's text must stay "Sort
        // Ascending", so an unshipped language does not change the grid's texts.
        constants.write("[TMainForm]\nStrAccessdenied=<Zugriff verweigert!>\nStrcxSGridSortColumnAsc=Aufsteigend\n");
    }
    std::unique_ptr<LanguageFixture> f;
    TORVEL_VERIFY_SQL(f = std::make_unique<LanguageFixture>(language));
    // Every shown text is read while the fixture lives; it is then destroyed so the files are
    // complete before being loaded again.
    const QString panel = f->form->panels()->tabText(1);
    const QString denied = f->messages.text(msg::StrAccessdenied);
    const QString gridText = GridTexts::text(GridTextKey::SortColumnAsc);
    const QString reportText = ReportPreview::tr("Print");
    const QString qtText = QCoreApplication::translate("QPlatformTheme", "Cancel");
    f.reset();
    LanguageFile forms(formsPath);
    LanguageFile constants(constantsPath);
    const bool read = forms.load() && constants.load();
    // The files are removed before any check, because a failing QVERIFY returns at once and would
    // otherwise leave them beside the program.
    QFile::remove(formsPath);
    QFile::remove(constantsPath);

    QVERIFY(read);
    QCOMPARE(panel, QStringLiteral(" Werkstatt "));
    QCOMPARE(denied, QStringLiteral("Zugriff verweigert!"));
    QCOMPARE(gridText, QStringLiteral("Sort Ascending"));
    QCOMPARE(reportText, QStringLiteral("Print"));
    QCOMPARE(qtText, QStringLiteral("Cancel"));
    // The files filled themselves with what is still to be translated.
    QCOMPARE(forms.value(QStringLiteral("TMainForm"), QStringLiteral("MainPanels_Tabs[0]")), QStringLiteral("Work Orders"));
    QCOMPARE(forms.value(QStringLiteral("TMainForm"), QStringLiteral("MainPanels_Tabs[1]")), QStringLiteral("< Werkstatt >"));
    QCOMPARE(constants.value(QStringLiteral("TMainForm"), QStringLiteral("StrClosetheprogram")),
             QStringLiteral("Close the program?"));
    QCOMPARE(constants.value(QStringLiteral("TMainForm"), QStringLiteral("StrAccessdenied")),
             QStringLiteral("<Zugriff verweigert!>"));
}

QTEST_MAIN(LanguageWindowsTest)
#include "tst_LanguageWindows.moc"
