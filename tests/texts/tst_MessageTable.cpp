/*
 * Checks MessageTable, an ordered list of key and text pairs looked up by key regardless of case.
 * It also checks the tables built from it: productionMessages() for the main program,
 * loginMessages() for the login, and the grid keys from gridTextKeys(), which sit inside the
 * production table in a fixed order. text() gives an empty string for an unknown key. translate()
 * takes texts from one section of a LanguageFile and writes the entries that section lacks back
 * into it. translateFile() does the same through a path and creates a missing file, so a later run
 * reads what an earlier one wrote.
 */
#include "texts/LanguageFile.h"
#include "texts/MessageTable.h"
#include "texts/ProductionMessages.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace torvel;

class MessageTableTest : public QObject {
    Q_OBJECT

private slots:
    void lookupIgnoresLetterCase_data();
    void lookupIgnoresLetterCase();
    void firstEntryOfAKeyWins();
    void productionTexts_data();
    void productionTexts();
    void loginTexts_data();
    void loginTexts();
    void gridTextsFollowTheProgramTextsInOrder();
    void gridTexts_data();
    void gridTexts();
    void translateReplacesTextsAndWritesMissingKeysBack();
    void translateFileCreatesAMissingFile();
};

// Lookups compare whole keys regardless of case. A missing key, an empty key and a bare prefix of
// a real key all give an empty text.
void MessageTableTest::lookupIgnoresLetterCase_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    const QString deleted = QStringLiteral("This record will be deleted, are you sure?");
    QTest::newRow("as written") << "StrThisrecordwillbedeleted" << deleted;
    QTest::newRow("lower-case this") << "Strthisrecordwillbedeleted" << deleted;
    QTest::newRow("all lower") << "strthisrecordwillbedeleted" << deleted;
    QTest::newRow("all upper") << "STRACCESSDENIED" << "Access denied!";
    QTest::newRow("no entry") << "StrNoSuchMessage" << "";
    // StrAuthMaterialPlanning is declared as a msg constant but has no entry in the production
    // table.
    QTest::newRow("material planning has no entry") << "StrAuthMaterialPlanning" << "";
    QTest::newRow("empty key") << "" << "";
    QTest::newRow("prefix of a key") << "StrAuth" << "";
}

void MessageTableTest::lookupIgnoresLetterCase()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    const MessageTable table = productionMessages();
    QCOMPARE(table.text(key), text);
    // contains() must agree with a non-empty text. That holds here because no row maps a key to an
    // empty text.
    QCOMPARE(table.contains(key), !text.isEmpty());
}

void MessageTableTest::firstEntryOfAKeyWins()
{
    // Keys equal but for case are kept as separate entries, so the size is 3.
    MessageTable table{{"StrOne", "first"}, {"STRONE", "second"}, {"StrTwo", "two"}};
    QCOMPARE(table.size(), 3);
    // A lookup stops at the first entry whose key matches regardless of case.
    QCOMPARE(table.text(u"strone"), QStringLiteral("first"));
    // indexOf() counts both StrOne entries, so StrTwo sits at 2.
    QCOMPARE(table.indexOf(u"StrTwo"), 2);

    // Translating still reaches the later entry (the file names it), but
    // lookups keep finding the first.
    LanguageFile file;
    file.setValue("T", "StrOne", "eins");
    file.setValue("T", "StrTwo", "zwei");
    table.translate(file, "T");
    QCOMPARE(table.text(u"StrOne"), QStringLiteral("eins"));
    QCOMPARE(table.text(u"StrTwo"), QStringLiteral("zwei"));
}

void MessageTableTest::productionTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    // Keys come from the msg constants through toString(), so each row also checks that a constant
    // and its table entry agree.
    QTest::newRow("access denied") << msg::StrAccessdenied.toString() << "Access denied!";
    QTest::newRow("delete question") << msg::StrThisrecordwillbedeleted.toString()
                                     << "This record will be deleted, are you sure?";
    QTest::newRow("level none") << msg::StrAuthNone.toString() << "None";
    QTest::newRow("level read only") << msg::StrAuthReadonly.toString() << "Read only";
    QTest::newRow("level insert") << msg::StrAuthInsert.toString() << "Insert";
    QTest::newRow("level update") << msg::StrAuthUpdate.toString() << "Update";
    QTest::newRow("level insert/delete") << msg::StrAuthInsertDelete.toString() << "Insert/Delete";
    QTest::newRow("area operations plan") << msg::StrAuthOperationsPlan.toString() << "Operations Plan";
    QTest::newRow("area work orders") << msg::StrAuthWorkOrders.toString() << "Work Orders";
    QTest::newRow("area workshop control") << msg::StrAuthWorkshopControl.toString() << "Workshop Control";
    QTest::newRow("area work centers") << msg::StrAuthWorkCenters.toString() << "Work Centers";
    // An empty expected text means the key has no entry in this table.
    QTest::newRow("material planning") << msg::StrAuthMaterialPlanning.toString() << "";
    QTest::newRow("required fields") << msg::StrRequiredFields.toString() << "You must enter all required fields ? -->";
    QTest::newRow("work order query") << msg::StrWorkOrderQuery.toString() << "Work Order Query";
    QTest::newRow("component part query") << msg::StrComponentPartQuery.toString() << "Component Part Query";
    QTest::newRow("operations query") << msg::StrOperationsQuery.toString() << "Operations Query";
    QTest::newRow("labor operation query") << msg::StrLaborOperationQuery.toString() << "Labor Operation Query";
    QTest::newRow("part move query") << msg::StrPartMoveQuery.toString() << "Part Move Query";
    QTest::newRow("rework/reject query") << msg::StrReworkRejectQuery.toString() << "Rework/Reject Query";
    QTest::newRow("downtime query") << msg::StrDowntimeQuery.toString() << "Downtime Query";
    QTest::newRow("login title is not in the main table") << msg::StrTitle.toString() << "";
}

void MessageTableTest::productionTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QCOMPARE(productionMessages().text(key), text);
}

void MessageTableTest::loginTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("title") << msg::StrTitle.toString() << "Login Error";
    QTest::newRow("wrong password") << msg::StrPasswordWrong.toString() << "User name or password is not valid !";
    QTest::newRow("operations plan") << msg::StrAuthOperationsPlan.toString() << "Operations Plan";
    QTest::newRow("work orders") << msg::StrAuthWorkOrders.toString() << "Work Orders";
    QTest::newRow("workshop control") << msg::StrAuthWorkshopControl.toString() << "Workshop Control";
    QTest::newRow("work centers") << msg::StrAuthWorkCenters.toString() << "Work Centers";
    // The login table holds six entries: the title, the password message and the four area names.
    // The level texts are not among them, so StrAuthInsert is empty here though the production
    // table has it.
    QTest::newRow("levels are not in the login table") << msg::StrAuthInsert.toString() << "";
}

void MessageTableTest::loginTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    const MessageTable table = loginMessages();
    QCOMPARE(table.size(), 6);
    QCOMPARE(table.text(key), text);
}

void MessageTableTest::gridTextsFollowTheProgramTextsInOrder()
{
    const MessageTable table = productionMessages();
    const QList<QStringView> keys = gridTextKeys();
    // A few fixed positions pin the order of the 127 grid keys.
    QCOMPARE(keys.size(), 127);
    QCOMPARE(keys.first(), u"StrcxSDatePopupToday");
    QCOMPARE(keys.at(27), u"StrscxGridFilterIsEmpty");
    QCOMPARE(keys.at(59), u"StrcxSFilterRootButtonCaption");
    QCOMPARE(keys.last(), u"StrcxSFilterBoxNonBlanksCaption");
    // The program texts (the Part's 25 and the user-name limit), the grid
    // texts, then the program's own additions (twelve for closing with an
    // unsaved record, the grid's restore entry, the entry messages, the two
    // query filter checks, the nine texts of the BOM tree window, the
    // fourteen of a write another workstation got in the way of).
    QCOMPARE(table.size(), 26 + 127 + 12 + 1 + entryTextKeys().size() + 2 + 9 + 14);

    // Keys are compared case-folded. Since the first matching entry wins, a second key differing
    // only in case could never be reached.
    QSet<QString> seen;
    // The run starts where the first grid key sits, and each key must be at that index plus its
    // list position. For example, the key at position 27 must be at first + 27.
    const qsizetype first = table.indexOf(keys.first());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString key = keys.at(i).toString();
        QVERIFY2(!seen.contains(key.toCaseFolded()), qPrintable(key));
        seen.insert(key.toCaseFolded());
        // Each key is its own entry, in list order, after the program texts.
        QCOMPARE(table.indexOf(key), first + i);
        // Every grid key needs a non-empty text.
        QVERIFY2(!table.text(key).isEmpty(), qPrintable(key));
    }
    // The grid run starts right after the last program text, StrDowntimeQuery, found through
    // name().
    QCOMPARE(first, table.indexOf(msg::StrDowntimeQuery.name()) + 1);
}

void MessageTableTest::gridTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    // The five entries whose wording differs from the grid's own.
    QTest::newRow("filter is empty") << "StrscxGridFilterIsEmpty" << "Filter is Empty";
    QTest::newRow("footer add condition") << "StrcxSFilterFooterAddCondition" << "press button to add new condition";
    QTest::newRow("filter dialog caption") << "StrcxSFilterDialogCaption" << "Filter builder";
    QTest::newRow("ok caption") << "StrcxSFilterControlDialogActionOkCaption" << "Ok";
    QTest::newRow("filter box all") << "StrcxSFilterBoxAllCaption" << "All";
    // Texts that keep their angle brackets, format strings, the file filter.
    QTest::newRow("no data") << "StrscxGridNoDataInfoText" << "<No data to display>";
    QTest::newRow("root group") << "StrcxSFilterRootGroupCaption" << "<root>";
    QTest::newRow("null string") << "StrcxSFilterControlNullString" << "<empty>";
    QTest::newRow("column index") << "StrscxInvalidColumnIndex" << "The column index %d out of bounds";
    QTest::newRow("row index") << "StrscxInvalidRowIndex" << "The row index %d out of bounds";
    QTest::newRow("style index") << "StrscxInvalidStyleIndex" << "Invalid style index %d";
    QTest::newRow("file filter") << "StrcxSFilterControlDialogFileFilter" << "Filters (*.flt)|*.flt";
    QTest::newRow("today") << "StrcxSDatePopupToday" << "Today";
    QTest::newRow("memo") << "StrcxSBlobMemo" << "(MEMO)";
    QTest::newRow("close button") << "StrcxSBlobButtonClose" << "&Close";
    QTest::newRow("group by box") << "StrscxGridGroupByBoxCaption" << "Drag a column header here to group by that column";
    QTest::newRow("custom filter box") << "StrcxSFilterBoxCustomCaption" << "(Custom...)";
    // Only one of the two similar dialog-caption keys has an entry; the other gives an empty text.
    QTest::newRow("dialog caption of the other key has no entry") << "StrcxSFilterControlDialogCaption" << "";
}

void MessageTableTest::gridTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QCOMPARE(productionMessages().text(key), text);
}

void MessageTableTest::translateReplacesTextsAndWritesMissingKeysBack()
{
    // The table holds a key the file has in other case, one with a bracketed value, one missing
    // from the file, and one with an empty text.
    MessageTable table{{"StrAccessdenied", "Access denied!"},
                       {"StrAuthInsert", "Insert"},
                       {"StrNoData", "<No data to display>"},
                       {"StrEmpty", ""}};
    LanguageFile file;
    file.parse("[TMainForm]\n"
               "straccessdenied=Zugriff verweigert!\n"
               "StrAuthInsert=< Einfügen >\n");
    // Texts are taken only from the named section, matched regardless of case. The bracketed value
    // is unwrapped as usableText() does, so "< Einfügen >" becomes " Einfügen ".
    table.translate(file, "TMainForm");

    QCOMPARE(table.text(u"StrAccessdenied"), QStringLiteral("Zugriff verweigert!"));
    QCOMPARE(table.text(u"StrAuthInsert"), QStringLiteral(" Einfügen "));
    // A key the section lacks keeps its built-in text.
    QCOMPARE(table.text(u"StrNoData"), QStringLiteral("<No data to display>"));
    QVERIFY(file.isModified());
    // Existing keys keep their written case and place. The missing ones follow in table order with
    // their built-in texts, the empty text included.
    QCOMPARE(file.keys("TMainForm"),
             QStringList({"straccessdenied", "StrAuthInsert", "StrNoData", "StrEmpty"}));
    QCOMPARE(file.value("TMainForm", "StrNoData"), std::optional<QString>("<No data to display>"));
    QCOMPARE(file.value("TMainForm", "StrEmpty"), std::optional<QString>(""));

    // Another section is not read.
    MessageTable login{{"StrAccessdenied", "Access denied!"}};
    // The table is read only against the named section; TSplashForm has no entries here, so the
    // English text stays.
    login.translate(file, "TSplashForm");
    QCOMPARE(login.text(u"StrAccessdenied"), QStringLiteral("Access denied!"));
}

void MessageTableTest::translateFileCreatesAMissingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Production.Constants.German");
    MessageTable table = loginMessages();
    QString error;
    // With no file at the path, translateFile() must create it and report no error.
    QVERIFY2(table.translateFile(path, "TSplashForm", &error), qPrintable(error));
    QVERIFY(QFile::exists(path));

    LanguageFile written(path);
    QVERIFY(written.load());
    // The new file holds a single section with every login entry, six in all.
    QCOMPARE(written.sections(), QStringList("TSplashForm"));
    QCOMPARE(written.keys("TSplashForm").size(), 6);
    QCOMPARE(written.value("TSplashForm", "StrPasswordWrong"),
             std::optional<QString>("User name or password is not valid !"));

    // Translated in the file, the text is used the next time.
    written.setValue("TSplashForm", "StrTitle", "Anmeldefehler");
    QVERIFY(written.save());
    // A fresh login table starts again from the built-in English texts.
    MessageTable again = loginMessages();
    // The error pointer may be left out.
    QVERIFY(again.translateFile(path, "TSplashForm"));
    // text() also takes a msg constant directly.
    QCOMPARE(again.text(msg::StrTitle), QStringLiteral("Anmeldefehler"));
}

// Only a QCoreApplication is created, since none of these tests needs widgets.
QTEST_GUILESS_MAIN(MessageTableTest)
#include "tst_MessageTable.moc"
