/*
 * Checks FormTranslator against LanguageFile objects held in memory and on disk. The Window
 * fixture builds one widget of each kind the translator handles. It adds a menu item, a child
 * dialog, an unnamed label and a model-backed combo box that must stay out of it. allKeys is the
 * full set of keys written for that window. The tests apply a section, let missing keys fill with
 * the built-in texts, read the filled file back into a fresh window, and write a file to disk.
 */
#include "texts/FormTranslator.h"
#include "texts/LanguageFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace torvel;

namespace {

// A small window with one component of every kind the translator knows,
// plus the kinds it must leave alone.
struct Window {
    // Owns the whole widget tree; every other member points into it and lives as long as it does.
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    QLabel* userLabel;
    QLabel* translatorLabel;
    QPushButton* loginButton;
    QGroupBox* group;
    QCheckBox* activeCheck;
    QTabWidget* pages;
    QComboBox* statusCombo;
    QComboBox* lookupCombo;
    QTableView* grid;
    QStandardItemModel* gridModel;
    QWidget* hookGrid;
    QAction* postAction;
    QLabel* splitLabel;
    QAction* menuItem;
    QLabel* dialogLabel;

    Window()
    {
        QWidget* w = widget.get();
        w->setObjectName("SplashForm");
        w->setWindowTitle("Login");
        // The built-in font is Sans Serif 9. A translated SplashForm_FontSize replaces it, and a
        // written file records it as 9 or <9>.
        QFont font = w->font();
        font.setFamily("Sans Serif");
        font.setPointSize(9);
        w->setFont(font);
        auto* layout = new QVBoxLayout(w);

        auto* menuBar = new QMenuBar(w);
        menuBar->setObjectName("MainMenu");
        QMenu* fileMenu = menuBar->addMenu("&File");
        fileMenu->setObjectName("FileMenu");
        // The menu item has an object name and a caption, yet the tests expect no key for it and
        // leave its text untranslated.
        menuItem = fileMenu->addAction("E&xit");
        menuItem->setObjectName("ExitItem");
        layout->setMenuBar(menuBar);

        userLabel = new QLabel("User Name", w);
        userLabel->setObjectName("UserLabel");
        layout->addWidget(userLabel);
        translatorLabel = new QLabel(w);
        translatorLabel->setObjectName("TranslatorLabel");
        layout->addWidget(translatorLabel);
        // This label has no object name to build a key from, and allKeys holds no key for it.
        auto* unnamed = new QLabel("unnamed", w);
        layout->addWidget(unnamed);
        loginButton = new QPushButton("&Login", w);
        loginButton->setObjectName("LoginButton");
        layout->addWidget(loginButton);

        group = new QGroupBox("Work Order", w);
        group->setObjectName("WorkOrderGroup");
        activeCheck = new QCheckBox("Active", group);
        activeCheck->setObjectName("ActiveCheck");
        (new QVBoxLayout(group))->addWidget(activeCheck);
        layout->addWidget(group);

        pages = new QTabWidget(w);
        pages->setObjectName("PageControl");
        // Tabs are keyed by index on the tab widget, as PageControl_Tabs[0] and [1], not by the
        // page's own object name.
        auto* routingPage = new QWidget;
        routingPage->setObjectName("RoutingSheet");
        pages->addTab(routingPage, "Routing Plan");
        pages->addTab(new QWidget, "Picking List");
        layout->addWidget(pages);

        statusCombo = new QComboBox(w);
        statusCombo->setObjectName("StatusCombo");
        statusCombo->addItems({"Pending", "Active"});
        layout->addWidget(statusCombo);
        lookupCombo = new QComboBox(w);
        lookupCombo->setObjectName("LookupCombo");
        // Its items come from a model set on the box, and the tests expect them to be neither
        // applied nor written.
        lookupCombo->setModel(new QStringListModel({"data row"}, lookupCombo));
        layout->addWidget(lookupCombo);

        grid = new QTableView(w);
        grid->setObjectName("RoutingGrid");
        gridModel = new QStandardItemModel(0, 2, grid);
        gridModel->setHorizontalHeaderLabels({"Operation", "Machine"});
        grid->setModel(gridModel);
        layout->addWidget(grid);

        hookGrid = new QWidget(w);
        hookGrid->setObjectName("HookGrid");
        // A widget that is no QTableView carries its column captions in this property; they are
        // read and written as HookGrid_ColumnsCaption[i].
        hookGrid->setProperty(FormTranslator::columnCaptionsProperty, QStringList({"Code", "Name"}));
        layout->addWidget(hookGrid);

        // An action added to the window gets a key, PostAction_Caption, like a widget does.
        postAction = new QAction("Post", w);
        postAction->setObjectName("PostAction");
        w->addAction(postAction);

        // The splitter gets no key itself, but the label inside it is translated and gets
        // SplitLabel_Caption.
        auto* splitter = new QSplitter(w);
        splitter->setObjectName("Splitter1");
        splitLabel = new QLabel("Inside", splitter);
        splitLabel->setObjectName("SplitLabel");
        layout->addWidget(splitter);

        // A child dialog is a window of its own: its label keeps its text and gets no key in this
        // section.
        auto* dialog = new QDialog(w);
        dialog->setObjectName("ChildDialog");
        dialogLabel = new QLabel("Own window", dialog);
        dialogLabel->setObjectName("DialogLabel");
    }
};

// The 19 keys a fully filled TSplashForm section holds for Window. Four are for the window's
// caption and font; the rest are captions, indexed tabs, combo items and column captions.
const QStringList allKeys = {
    "SplashForm_Caption", "SplashForm_FontName", "SplashForm_FontSize", "SplashForm_FontCharset",
    "UserLabel_Caption", "TranslatorLabel_Caption", "LoginButton_Caption", "WorkOrderGroup_Caption",
    "ActiveCheck_Caption", "PageControl_Tabs[0]", "PageControl_Tabs[1]", "StatusCombo_Items[0]",
    "StatusCombo_Items[1]", "RoutingGrid_ColumnsCaption[0]", "RoutingGrid_ColumnsCaption[1]",
    "HookGrid_ColumnsCaption[0]", "HookGrid_ColumnsCaption[1]", "PostAction_Caption", "SplitLabel_Caption",
};

// Takes the list by value, so sorting leaves the caller's list alone; used where key order does
// not matter.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class FormTranslatorTest : public QObject {
    Q_OBJECT

private slots:
    void appliesTheTextsOfItsSection();
    void writesMissingKeysWithTheBuiltInTexts_data();
    void writesMissingKeysWithTheBuiltInTexts();
    void writtenFileTranslatesToTheBuiltInTexts_data();
    void writtenFileTranslatesToTheBuiltInTexts();
    void translateFileCreatesTheFile();
    void controlsShowingDataAreLeftAlone();
};

void FormTranslatorTest::appliesTheTextsOfItsSection()
{
    Window window;
    LanguageFile file;
    file.parse("[TSplashForm]\n"
               "SplashForm_Caption=Giriş\n"
               "userlabel_caption=<Kullanıcı Adı >\n"
               "TranslatorLabel_Caption=Çeviren: Ayşe\n"
               "LoginButton_Caption=\n"
               "WorkOrderGroup_Caption=İş Emri\n"
               "ActiveCheck_Caption=Aktif\n"
               "PageControl_Tabs[1]=Malzeme Listesi\n"
               "StatusCombo_Items[0]=Bekliyor\n"
               "LookupCombo_Items[0]=not a caption\n"
               "RoutingGrid_ColumnsCaption[1]=Makine\n"
               "HookGrid_ColumnsCaption[0]=Kod\n"
               "PostAction_Caption=Kaydet\n"
               "SplitLabel_Caption=İçeride\n"
               "ExitItem_Caption=Çıkış\n"
               "DialogLabel_Caption=Başka pencere\n"
               "SplashForm_FontName=DejaVu Serif\n"
               "SplashForm_FontSize=<14>\n"
               "SplashForm_FontCharset=162\n"
               "[TAboutBox]\n"
               "UserLabel_Caption=wrong section\n");
    // The checks below show how a section is applied. Keys match regardless of case, and one pair
    // of angle brackets is stripped while inner spaces stay. An empty value empties the text, keys
    // absent from the file leave texts as built, and the [TAboutBox] section is ignored.
    FormTranslator(QStringLiteral("TSplashForm")).translate(*window.widget, file);

    QCOMPARE(window.widget->windowTitle(), QStringLiteral("Giriş"));
    QCOMPARE(window.userLabel->text(), QStringLiteral("Kullanıcı Adı "));
    QCOMPARE(window.translatorLabel->text(), QStringLiteral("Çeviren: Ayşe"));
    QCOMPARE(window.loginButton->text(), QString());
    QCOMPARE(window.group->title(), QStringLiteral("İş Emri"));
    QCOMPARE(window.activeCheck->text(), QStringLiteral("Aktif"));
    QCOMPARE(window.pages->tabText(0), QStringLiteral("Routing Plan"));
    QCOMPARE(window.pages->tabText(1), QStringLiteral("Malzeme Listesi"));
    QCOMPARE(window.statusCombo->itemText(0), QStringLiteral("Bekliyor"));
    QCOMPARE(window.statusCombo->itemText(1), QStringLiteral("Active"));
    // LookupCombo_Items[0] is in the file, yet the model-backed item keeps its data.
    QCOMPARE(window.lookupCombo->itemText(0), QStringLiteral("data row"));
    QCOMPARE(window.gridModel->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Operation"));
    QCOMPARE(window.gridModel->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Makine"));
    QCOMPARE(window.hookGrid->property(FormTranslator::columnCaptionsProperty).toStringList(),
             QStringList({"Kod", "Name"}));
    QCOMPARE(window.postAction->text(), QStringLiteral("Kaydet"));
    QCOMPARE(window.splitLabel->text(), QStringLiteral("İçeride"));
    // The menu item and the dialog label keep their texts even though the file has keys for them.
    QCOMPARE(window.menuItem->text(), QStringLiteral("E&xit"));
    QCOMPARE(window.dialogLabel->text(), QStringLiteral("Own window"));
    QCOMPARE(window.widget->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(window.widget->font().pointSize(), 14);
    // The label sets no font of its own, so the 14-point font set on the window reaches it too.
    QCOMPARE(window.userLabel->font().pointSize(), 14);
}

void FormTranslatorTest::writesMissingKeysWithTheBuiltInTexts_data()
{
    QTest::addColumn<FormTranslator::WrittenTexts>("written");
    QTest::addColumn<QString>("tabsTwo");
    QTest::addColumn<QString>("translator");
    QTest::addColumn<QString>("fontSize");
    // AsIs writes the built-in texts as they are. Bracketed wraps each one in angle brackets, so
    // the empty translator label becomes <> and the font size becomes <9>.
    QTest::newRow("unchanged") << FormTranslator::WrittenTexts::AsIs << "Picking List" << "" << "9";
    QTest::newRow("in angle brackets") << FormTranslator::WrittenTexts::Bracketed << "<Picking List>" << "<>"
                                       << "<9>";
}

void FormTranslatorTest::writesMissingKeysWithTheBuiltInTexts()
{
    QFETCH(FormTranslator::WrittenTexts, written);
    QFETCH(QString, tabsTwo);
    QFETCH(QString, translator);
    QFETCH(QString, fontSize);

    Window window;
    LanguageFile file;
    file.parse("; translated by hand\n"
               "[TSplashForm]\n"
               "UserLabel_Caption=Benutzer\n"
               "\n"
               "[TMainForm]\n"
               "MainForm_Caption=Haupt\n");
    FormTranslator(QStringLiteral("TSplashForm"), written).translate(*window.widget, file);

    // The existing key keeps its place at the top of the section, and the 18 missing keys follow
    // it in allKeys order. The leading comment line stays before them, and the blank line and the
    // TMainForm section stay after them.
    QVERIFY(file.isModified());
    QStringList expectedKeys = allKeys;
    expectedKeys.removeOne("UserLabel_Caption");
    expectedKeys.prepend("UserLabel_Caption"); // it was there first
    QCOMPARE(file.keys("TSplashForm"), expectedKeys);
    QCOMPARE(file.keys("TMainForm"), QStringList("MainForm_Caption"));
    QCOMPARE(file.value("TSplashForm", "UserLabel_Caption"), std::optional<QString>("Benutzer"));
    QCOMPARE(file.value("TSplashForm", "PageControl_Tabs[1]"), std::optional<QString>(tabsTwo));
    QCOMPARE(file.value("TSplashForm", "TranslatorLabel_Caption"), std::optional<QString>(translator));
    QCOMPARE(file.value("TSplashForm", "SplashForm_FontSize"), std::optional<QString>(fontSize));
    QVERIFY(file.toText().startsWith("; translated by hand\n[TSplashForm]\nUserLabel_Caption=Benutzer\n"
                                     "SplashForm_Caption="));
    QVERIFY(file.toText().endsWith("\n\n[TMainForm]\nMainForm_Caption=Haupt\n"));
    // The existing key is still applied to the window while the missing ones are written.
    QCOMPARE(window.userLabel->text(), QStringLiteral("Benutzer"));
}

void FormTranslatorTest::writtenFileTranslatesToTheBuiltInTexts_data()
{
    QTest::addColumn<FormTranslator::WrittenTexts>("written");
    QTest::newRow("unchanged") << FormTranslator::WrittenTexts::AsIs;
    QTest::newRow("in angle brackets") << FormTranslator::WrittenTexts::Bracketed;
}

void FormTranslatorTest::writtenFileTranslatesToTheBuiltInTexts()
{
    QFETCH(FormTranslator::WrittenTexts, written);
    const FormTranslator translator(QStringLiteral("TSplashForm"), written);
    LanguageFile file;
    Window first;
    translator.translate(*first.widget, file);
    // Keys written into an empty file are compared as sets, ignoring their order.
    QCOMPARE(sorted(file.keys("TSplashForm")), sorted(allKeys));

    // A second window read from the filled file keeps its texts, and the file
    // needs nothing more.
    const QString text = file.toText();
    LanguageFile reread;
    reread.parse(text);
    Window second;
    // The changed text shows that the label ends up with the value read back from the file, not
    // with its current text.
    second.userLabel->setText("changed before translation");
    translator.translate(*second.widget, reread);
    // Every key already exists, so nothing is added and the file stays unmodified. For Bracketed,
    // the texts coming back unbracketed show that brackets are stripped on reading.
    QVERIFY(!reread.isModified());
    QCOMPARE(second.userLabel->text(), QStringLiteral("User Name"));
    QCOMPARE(second.loginButton->text(), QStringLiteral("&Login"));
    QCOMPARE(second.translatorLabel->text(), QString());
    QCOMPARE(second.pages->tabText(1), QStringLiteral("Picking List"));
    QCOMPARE(second.gridModel->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Machine"));
    QCOMPARE(second.widget->font().pointSize(), 9);
}

void FormTranslatorTest::translateFileCreatesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Production.Forms.Turkish");
    Window window;
    QString error;
    // The file does not exist yet; translateFile creates it with all 19 keys. Since those keys
    // hold the built-in texts, the window's title stays Login.
    QVERIFY2(FormTranslator(QStringLiteral("TSplashForm")).translateFile(*window.widget, path, &error),
             qPrintable(error));
    LanguageFile file(path);
    QVERIFY(file.load());
    QCOMPARE(file.keys("TSplashForm").size(), allKeys.size());
    QCOMPARE(window.widget->windowTitle(), QStringLiteral("Login"));

    // A folder in place of the file: the texts stay, the failure is reported.
    const QString blocked = dir.filePath("blocked");
    // A folder with the file's name sits where the file should be, so writing the file must fail.
    QVERIFY(QDir(dir.path()).mkpath("blocked/Production.Forms.Turkish"));
    Window other;
    QVERIFY(!FormTranslator(QStringLiteral("TSplashForm"))
                 .translateFile(*other.widget, blocked + "/Production.Forms.Turkish", &error));
    QVERIFY(!error.isEmpty());
    // On failure translateFile returns false, fills error and leaves the window's texts as built.
    QCOMPARE(other.userLabel->text(), QStringLiteral("User Name"));
}

// A label that shows a field of the current record holds data: a language
// file neither replaces it (the record's text would vanish until the next
// move) nor records it (the file would keep one record's value). The same
// for the items of a box one can type into: a list of user names must not
// turn its first name into "Admin".
void FormTranslatorTest::controlsShowingDataAreLeftAlone()
{
    QWidget window;
    window.setObjectName(QStringLiteral("SampleForm"));
    auto* caption = new QLabel(QStringLiteral("Product"), &window);
    caption->setObjectName(QStringLiteral("ProductCaption"));
    auto* name = new QLabel(QStringLiteral("Gear housing 40 mm"), &window);
    name->setObjectName(QStringLiteral("ProductNameLabel"));
    // Marked as showing a record's field, so its key is neither applied, even with an empty value,
    // nor written.
    name->setProperty(FormTranslator::dataBoundProperty, true);
    // User names to pick from or type: values, whatever their place in the list.
    auto* users = new QComboBox(&window);
    users->setObjectName(QStringLiteral("UserNameCombo"));
    // Editable, unlike StatusCombo in Window, which is filled the same way and whose items are
    // translated.
    users->setEditable(true);
    users->addItems({QStringLiteral("Auditor"), QStringLiteral("Admin")});
    LanguageFile file;
    file.setValue(QStringLiteral("TSampleForm"), QStringLiteral("ProductCaption_Caption"), QStringLiteral("Produkt"));
    file.setValue(QStringLiteral("TSampleForm"), QStringLiteral("ProductNameLabel_Caption"), QString());
    file.setValue(QStringLiteral("TSampleForm"), QStringLiteral("UserNameCombo_Items[0]"), QStringLiteral("Admin"));

    FormTranslator(QStringLiteral("TSampleForm")).translate(window, file);

    QCOMPARE(caption->text(), QStringLiteral("Produkt"));
    QCOMPARE(name->text(), QStringLiteral("Gear housing 40 mm"));
    // Index 0 keeps Auditor even though the file maps UserNameCombo_Items[0] to Admin.
    QCOMPARE(users->itemText(0), QStringLiteral("Auditor"));
    LanguageFile fresh;
    // Writing into an empty file shows which keys get recorded: the ordinary caption only, and
    // neither the data-bound label nor any item of the editable box.
    FormTranslator(QStringLiteral("TSampleForm")).translate(window, fresh);
    QVERIFY(fresh.value(QStringLiteral("TSampleForm"), QStringLiteral("ProductCaption_Caption")).has_value());
    QVERIFY(!fresh.value(QStringLiteral("TSampleForm"), QStringLiteral("ProductNameLabel_Caption")).has_value());
    QVERIFY(!fresh.value(QStringLiteral("TSampleForm"), QStringLiteral("UserNameCombo_Items[1]")).has_value());
}

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(FormTranslatorTest)
#include "tst_FormTranslator.moc"
