/*
 * Tests the rich-text instructions editor of the work-order screen against the text kept in the
 * database. ScreenFixture opens the screen over two work orders: record 7 holds RTF written by
 * another program, with a picture carrying its own properties, a table, a bullet list and a
 * code-page character; record 8 holds a minimal RTF. Named steps drive the screen as a user would.
 * One data-driven test checks that browsing, empty edits, undo, cancel or typing without rights
 * leave both stored texts exactly as they were. Another checks that real typing keeps the picture,
 * table and list, and a third that each format key, button or font size reaches the stored text.
 * Each test also requires that the ScriptedPrompter saw no errors.
 */
#include "WorkOrderFixture.h"

#include "support/EntryScreenFixture.h"
#include "support/ScriptedPrompter.h"
#include "widgets/DataLineEdit.h"
#include "widgets/DatasetActions.h"
#include "widgets/RtfCodec.h"
#include "workorders/InstructionsEditor.h"
#include "workorders/WorkOrderScreen.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace torvel;
using namespace torvel::test;

namespace {

// Renders a 4x2 red image to PNG in memory and returns its bytes as hex digits, the form in which
// the picture below carries its data inside \pict.
QString pngHex()
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(data.toHex());
}

// A picture as another program writes it, with properties of its own.
const QString picture = R"({\pict{\*\picprop\shplid1025{\sp{\sn shapeType}{\sv 75}}}\pngblip\picw4\pich2)"
                        R"(\picwgoal60\pichgoal30)"
                        "\r\n" + pngHex() + "}";

// Instructions another program wrote: a picture, a table, a list and a
// character of the Western code page.
const QString instructions =
    R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fnil\fcharset2 Symbol;}})"
    "\r\n"
    R"({\*\generator Riched20 10.0.19041}\viewkind4\uc1 )"
    "\r\n"
    R"(\pard\sa200\sl276\slmult1\f0\fs20 Drill plan\par)"
    "\r\n"
    R"({\*\shppict)" + picture + R"(}{\nonshppict{\pict\wmetafile8\picw106\pich53 0100}}\par)"
    "\r\n"
    R"(\trowd\trgaph108\trleft0\clbrdrt\brdrs\brdrw10\cellx2880\clbrdrt\brdrs\brdrw10\cellx5760)"
    "\r\n"
    R"(\pard\intbl Tool\cell Speed\cell\row\trowd\trgaph108\trleft0\cellx2880\cellx5760)"
    "\r\n"
    R"(\pard\intbl Drill 6\cell 900 rpm\cell\row)"
    "\r\n"
    R"(\pard{\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'B7}}\fi-720\li720 Deburr\par)"
    "\r\n"
    R"(\pard Caf\'e9 break\par)"
    "\r\n}\r\n";

// Makes an SQL string literal by doubling each apostrophe, so O'B becomes 'O''B'.
QString sqlText(QString text) { return "'" + text.replace("'", "''") + "'"; }

struct ScreenFixture : EntryScreenFixture<WorkOrderFixture, WorkOrderScreen> {
    // Record 7 gets the foreign instructions and record 8 a minimal RTF, so the next and prior
    // steps reload the editor with different text.
    explicit ScreenFixture(const QString& level = QStringLiteral("Insert/Delete"))
        : EntryScreenFixture({}, level,
                             {"INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo, LotNo, Instructions) VALUES "
                              "(7, 70, 'A', " + sqlText(instructions) + ")",
                              "INSERT INTO dbo.ProductionWorkOrder (RecordID, WorkOrderNo, LotNo, Instructions) VALUES "
                              "(8, 80, 'B', " + sqlText(R"({\rtf1\ansi Second\par})") + ")"})
    {
        // Looked up by object name; it stays null when no such child exists, which the first test
        // checks before doing anything else.
        editor = screen.findChild<InstructionsEditor*>("InstructionsEdit");
    }

    QString stored(int recordId = 7)
    {
        // Reads the column straight from the database rather than through the cursor, so the
        // result is what was really written.
        return scalar(db.connection(), "SELECT Instructions FROM dbo.ProductionWorkOrder WHERE RecordID = :ID",
                      {{":ID", recordId}})
            .toString();
    }

    void showInstructions()
    {
        auto* pages = screen.findChild<QTabWidget*>("WOPageControl");
        // Clicks the tab at index 2 inside its rectangle, so the page switch goes through the tab
        // bar as a mouse click would.
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(2).center());
    }

    void clickIntoEditor()
    {
        showInstructions();
        // A click at (5, 5) of the viewport lands on the first line and gives the editor focus, so
        // later key clicks reach it.
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    }

    void postIfEditing()
    {
        // A record that the steps left in Edit or Insert is posted, so the comparison sees what
        // would be saved; one already in Browse is left alone.
        if (workOrders().state() != TableCursor::State::Browse) {
            trigger(DatasetActions::Kind::Post);
        }
    }

    InstructionsEditor* editor = nullptr;
};

// What a person does on the screen, by name, for the tables of cases.
using Step = std::function<void(ScreenFixture&)>;
const QHash<QString, Step>& steps()
{
    // Built once and shared by every test. run looks each name up here and stops the whole program
    // on an unknown name, so a misspelt step in a data row cannot be silently skipped.
    static const QHash<QString, Step> table = {
        {"show instructions", [](ScreenFixture& f) { f.showInstructions(); }},
        {"next", [](ScreenFixture& f) { f.trigger(DatasetActions::Kind::Next); }},
        {"prior", [](ScreenFixture& f) { f.trigger(DatasetActions::Kind::Prior); }},
        {"edit", [](ScreenFixture& f) { f.trigger(DatasetActions::Kind::Edit); }},
        {"post", [](ScreenFixture& f) { f.trigger(DatasetActions::Kind::Post); }},
        {"cancel", [](ScreenFixture& f) { f.trigger(DatasetActions::Kind::Cancel); }},
        {"click into the editor", [](ScreenFixture& f) { f.clickIntoEditor(); }},
        {"move the caret",
         [](ScreenFixture& f) {
             // Ctrl+End, then Up, then Shift+Home moves the caret and makes a selection without
             // changing any text.
             QTest::keyClick(f.editor, Qt::Key_End, Qt::ControlModifier);
             QTest::keyClick(f.editor, Qt::Key_Up);
             QTest::keyClick(f.editor, Qt::Key_Home, Qt::ShiftModifier);
         }},
        {"type x", [](ScreenFixture& f) { QTest::keyClicks(f.editor, "x"); }},
        {"undo", [](ScreenFixture& f) { QTest::keyClick(f.editor, Qt::Key_Z, Qt::ControlModifier); }},
        {"type a lot number",
         [](ScreenFixture& f) {
             auto* lot = f.screen.findChild<DataLineEdit*>("LotNoEdit");
             lot->setFocus();
             // Selecting all first means the typed text replaces the lot number instead of being
             // added to it.
             lot->selectAll();
             QTest::keyClicks(lot, "L-9");
         }},
    };
    return table;
}

void run(ScreenFixture& f, const QStringList& names)
{
    for (const QString& name : names) {
        if (!steps().contains(name)) {
            qFatal("no step %s", qPrintable(name));
        }
        steps().value(name)(f);
    }
}

// Selects the word "plan" of the first paragraph, as a person does with the
// keys, and gives what is selected.
QString selectPlan(InstructionsEditor& editor)
{
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
    // Presses Right once for each of the six characters of "Drill ", so the caret stops before
    // "plan"; Shift+End then extends the selection to the end of the line.
    for (int i = 0; i < int(QStringLiteral("Drill ").size()); ++i) {
        QTest::keyClick(&editor, Qt::Key_Right);
    }
    QTest::keyClick(&editor, Qt::Key_End, Qt::ShiftModifier);
    return editor.textCursor().selectedText();
}

// Looks only at the direct children of the root frame and returns the first one that is a table;
// it returns null when there is none, and a table nested in another frame is not found.
QTextTable* firstTable(QTextDocument& document)
{
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            return table;
        }
    }
    return nullptr;
}

} // namespace

class InstructionsEditorTest : public QObject {
    Q_OBJECT
private slots:
    void untouchedInstructionsStayAsStored_data();
    void untouchedInstructionsStayAsStored();
    void typingKeepsPicturesTablesAndLists();
    void formattingReachesTheStoredText_data();
    void formattingReachesTheStoredText();
};

// Each row pairs a user level with step names that change no content. The last row types as a
// read-only user, and that typing must not reach the stored text.
void InstructionsEditorTest::untouchedInstructionsStayAsStored_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QStringList>("actions");
    const QString all = QStringLiteral("Insert/Delete");
    QTest::newRow("show, move away and back") << all << QStringList{"show instructions", "next", "prior", "next"};
    QTest::newRow("edit and post without typing") << all << QStringList{"show instructions", "edit", "post"};
    QTest::newRow("another field typed and posted")
        << all << QStringList{"show instructions", "type a lot number", "post"};
    QTest::newRow("caret moved in the editor, posted")
        << all << QStringList{"edit", "click into the editor", "move the caret", "post"};
    QTest::newRow("typed, undone, posted") << all << QStringList{"click into the editor", "type x", "undo", "post"};
    QTest::newRow("typed, cancelled, moved") << all << QStringList{"click into the editor", "type x", "cancel", "next"};
    QTest::newRow("typed by a user who may not edit")
        << QStringLiteral("Read only") << QStringList{"click into the editor", "type x", "next", "prior"};
}

void InstructionsEditorTest::untouchedInstructionsStayAsStored()
{
    QFETCH(QString, level);
    QFETCH(QStringList, actions);
    ScriptedPrompter prompter;
    ScreenFixture f(level);
    QVERIFY(f.editor);
    QVERIFY(f.editor->toPlainText().startsWith("Drill plan"));
    run(f, actions);
    // A record that the steps left in Edit is posted before reading back, so an unwanted rewrite
    // cannot hide behind an unposted record.
    f.postIfEditing();
    // The comparison is exact, so even a re-encoding that keeps the same content fails it. Record
    // 8 is checked as well, because the steps move onto it too.
    QCOMPARE(f.stored(7), instructions);
    QCOMPARE(f.stored(8), R"({\rtf1\ansi Second\par})");
    QVERIFY(prompter.errors.isEmpty());
}

// Typing "!" at the end of the first line must put the record into Edit. After posting, the
// picture must still be stored exactly as it was, with its own properties, together with the table
// row words; the text is then read back with RtfCodec to check the document structure.
void InstructionsEditorTest::typingKeepsPicturesTablesAndLists()
{
    ScriptedPrompter prompter;
    ScreenFixture f;
    f.clickIntoEditor();
    QTest::keyClick(f.editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(f.editor, Qt::Key_End);
    QTest::keyClicks(f.editor, "!");
    QCOMPARE(f.workOrders().state(), TableCursor::State::Edit);
    f.trigger(DatasetActions::Kind::Post);

    const QString stored = f.stored();
    QVERIFY2(stored.contains(picture), qPrintable(stored));
    QVERIFY2(stored.contains("\\trowd") && stored.contains("\\row"), qPrintable(stored));
    QTextDocument document;
    RtfCodec::read(stored, document);
    QVERIFY(document.toPlainText().startsWith("Drill plan!\n"));
    QTextTable* table = firstTable(document);
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 2);
    const QStringList cells = {"Tool", "Speed", "Drill 6", "900 rpm"};
    for (int i = 0; i < cells.size(); ++i) {
        // i / 2 and i % 2 turn the flat list into row and column: i = 3 gives row 1, column 1,
        // "900 rpm".
        const QTextTableCell cell = table->cellAt(i / 2, i % 2);
        QTextCursor text = cell.firstCursorPosition();
        // The selection runs from the cell's first to its last cursor position, so it holds that
        // cell's text alone.
        text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        QCOMPARE(text.selectedText(), cells.at(i));
    }
    const QTextBlock deburr = document.find("Deburr").block();
    QVERIFY(deburr.textList());
    QCOMPARE(deburr.textList()->format().style(), QTextListFormat::ListDisc);
    // The code-page character must come back as the same letter after the editor's save.
    QVERIFY(document.toPlainText().contains(QStringLiteral("Café break")));
    QVERIFY(prompter.errors.isEmpty());
}

void InstructionsEditorTest::formattingReachesTheStoredText_data()
{
    // Rows with a button name use that widget; the font-size row names a combo box and the
    // tool-button rows name buttons, with key 0 in both.
    QTest::addColumn<QString>("button"); // empty: the key below
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("Ctrl+B") << "" << int(Qt::Key_B) << "bold" << QVariant(true);
    QTest::newRow("Ctrl+I") << "" << int(Qt::Key_I) << "italic" << QVariant(true);
    QTest::newRow("Ctrl+U") << "" << int(Qt::Key_U) << "underline" << QVariant(true);
    QTest::newRow("bold button") << "InstructionsBoldButton" << 0 << "bold" << QVariant(true);
    QTest::newRow("italic button") << "InstructionsItalicButton" << 0 << "italic" << QVariant(true);
    QTest::newRow("underline button") << "InstructionsUnderlineButton" << 0 << "underline" << QVariant(true);
    QTest::newRow("center button") << "InstructionsAlignCenterButton" << 0 << "alignment"
                                   << QVariant(int(Qt::AlignHCenter));
    QTest::newRow("right button") << "InstructionsAlignRightButton" << 0 << "alignment"
                                  << QVariant(int(Qt::AlignRight));
    QTest::newRow("bullets button") << "InstructionsBulletsButton" << 0 << "list"
                                    << QVariant(int(QTextListFormat::ListDisc));
    QTest::newRow("font size") << "InstructionsFontSize" << 0 << "points" << QVariant(18.0);
}

void InstructionsEditorTest::formattingReachesTheStoredText()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    ScriptedPrompter prompter;
    ScreenFixture f;
    f.showInstructions();
    // The format is applied only to the word "plan", so the word "Drill" on the same line can show
    // what it must not touch.
    QCOMPARE(selectPlan(*f.editor), "plan");
    if (button.isEmpty()) {
        QTest::keyClick(f.editor, Qt::Key(key), Qt::ControlModifier);
    } else if (auto* sizes = f.editor->findChild<QComboBox*>(button)) {
        sizes->lineEdit()->selectAll();
        QTest::keyClicks(sizes->lineEdit(), "18");
        QTest::keyClick(sizes->lineEdit(), Qt::Key_Return);
    } else {
        auto* tool = f.editor->findChild<QToolButton*>(button);
        QVERIFY(tool);
        QTest::mouseClick(tool, Qt::LeftButton);
    }
    // Formatting alone must put the record into Edit, or the post would write nothing.
    QCOMPARE(f.workOrders().state(), TableCursor::State::Edit);
    f.trigger(DatasetActions::Kind::Post);

    const QString stored = f.stored();
    QVERIFY2(stored.contains(picture), qPrintable(stored));
    QTextDocument document;
    RtfCodec::read(stored, document);
    const QTextCursor plan = document.find("plan"); // its format is the format of "plan"
    const QTextCursor drill = document.find("Drill");
    const QHash<QString, std::function<QVariant(const QTextCursor&)>> read = {
        {"bold", [](const QTextCursor& c) { return QVariant(c.charFormat().fontWeight() > QFont::Medium); }},
        {"italic", [](const QTextCursor& c) { return QVariant(c.charFormat().fontItalic()); }},
        {"underline", [](const QTextCursor& c) { return QVariant(c.charFormat().fontUnderline()); }},
        {"points", [](const QTextCursor& c) { return QVariant(c.charFormat().fontPointSize()); }},
        {"alignment",
         [](const QTextCursor& c) { return QVariant(int(c.blockFormat().alignment() & Qt::AlignHorizontal_Mask)); }},
        {"list",
         [](const QTextCursor& c) { return QVariant(c.currentList() ? int(c.currentList()->format().style()) : 0); }},
    };
    // Alignment and lists belong to the whole paragraph, which "Drill" shares, so only the
    // character formats are checked against "Drill".
    QCOMPARE(read.value(property)(plan), expected);
    // Character formats reach the selection alone.
    if (property != "alignment" && property != "list") {
        QVERIFY(read.value(property)(drill) != expected);
    }
    QVERIFY(prompter.errors.isEmpty());
}

QTEST_MAIN(InstructionsEditorTest)
#include "tst_InstructionsEditor.moc"
