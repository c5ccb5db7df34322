/*
 * Tests TableCursor editing, its events and its error handling against the item and head tables
 * from CursorTestCase. init empties the test tables and adds rows A1 and B1 before each slot.
 * runStep and eventNamed map names taken from data rows to cursor calls and Event members, so
 * sessions can be written as comma-separated strings. Handlers added to events log their name,
 * abort quietly or throw DatabaseError, and each slot then checks the cursor's state, its values
 * and the rows in the table. main sets TZ before QCoreApplication is created.
 */
#include "CursorTestCase.h"
#include "CursorTestTables.h"
#include "support/TestDatabase.h"

#include "dataset/DataSource.h"
#include "dataset/DatabaseError.h"
#include "dataset/Query.h"

#include <QSignalSpy>
#include <QTest>
#include <ctime>
#include <functional>

using namespace torvel;
using namespace torvel::test;

namespace {
using Operation = std::function<bool(TableCursor&)>;

// Looks up the Event member by name in a table of pointers to members; an unknown name ends the
// run through qFatal, so a misspelt data row fails at once.
Event& eventNamed(TableCursor& cursor, const QString& name)
{
    static const std::pair<const char*, Event TableCursor::*> events[] = {
        {"beforeInsert", &TableCursor::beforeInsert}, {"afterInsert", &TableCursor::afterInsert},
        {"beforeEdit", &TableCursor::beforeEdit},     {"afterEdit", &TableCursor::afterEdit},
        {"beforePost", &TableCursor::beforePost},     {"afterPost", &TableCursor::afterPost},
        {"beforeCancel", &TableCursor::beforeCancel}, {"afterCancel", &TableCursor::afterCancel},
        {"beforeDelete", &TableCursor::beforeDelete}, {"afterDelete", &TableCursor::afterDelete},
        {"beforeScroll", &TableCursor::beforeScroll}, {"afterScroll", &TableCursor::afterScroll},
    };
    for (const auto& [eventName, member] : events) {
        if (name == QLatin1String(eventName)) {
            // cursor.*member gives a reference to this cursor's own Event, so handlers added
            // through it belong to that cursor.
            return cursor.*member;
        }
    }
    qFatal("unknown event %s", qPrintable(name));
}

// Steps of a scripted session, by name.
bool runStep(TableCursor& cursor, const QString& step)
{
    // Each step returns the result of the cursor call; setCode and setName always return true.
    // locateSecond searches for B1, the second row that init adds.
    static const std::pair<const char*, Operation> steps[] = {
        {"insert", [](TableCursor& c) { return c.insert(); }},
        {"edit", [](TableCursor& c) { return c.edit(); }},
        {"post", [](TableCursor& c) { return c.post(); }},
        {"cancel", [](TableCursor& c) { return c.cancel(); }},
        {"remove", [](TableCursor& c) { return c.remove(); }},
        {"next", [](TableCursor& c) { return c.next(); }},
        {"locateSecond", [](TableCursor& c) { return c.locate(QStringLiteral("Code"), QStringLiteral("B1")); }},
        {"setCode", [](TableCursor& c) { c.setValue(u"Code", QStringLiteral("N1")); return true; }},
        {"setName", [](TableCursor& c) { c.setValue(u"Name", QStringLiteral("typed")); return true; }},
    };
    for (const auto& [name, operation] : steps) {
        if (step == QLatin1String(name)) {
            return operation(cursor);
        }
    }
    // An unknown step name ends the run rather than being skipped silently.
    qFatal("unknown step %s", qPrintable(step));
}
} // namespace

class TableCursorTest : public CursorTestCase {
    Q_OBJECT

private:
    // Binds code and name to the two positional placeholders, in that order.
    void addItem(const QString& code, const QString& name)
    {
        execute(connection(), QStringLiteral("INSERT INTO dbo.TstItem (Code, Name) VALUES (?, ?)"), {code, name});
    }

private slots:
    // Runs before every slot and before every data row, so the row count of 2 checked below holds
    // for each case.
    void init()
    {
        clearTestTables(connection());
        addItem(QStringLiteral("A1"), QStringLiteral("Alpha"));
        addItem(QStringLiteral("B1"), QStringLiteral("Beta"));
    }

    void quietAbortLeavesCursorAsBefore_data();
    void quietAbortLeavesCursorAsBefore();
    void eventsRunInOrder_data();
    void eventsRunInOrder();
    void databaseErrorKeepsTheFailingState_data();
    void databaseErrorKeepsTheFailingState();
    void requiredFieldRefusesPost();
    void textLongerThanTheFieldIsCut();
    void textIsCutByCharacters_data();
    void textIsCutByCharacters();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void identityIsReadBackAfterPost();
    void fieldNamesIgnoreLetterCase();
    void editingNeedsAnEditableState();
    void dataSourceRelaysCursorSignals();
};

void TableCursorTest::quietAbortLeavesCursorAsBefore_data()
{
    QTest::addColumn<QString>("prepare");   // steps before the refused one
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("event");

    // Each row names the step to refuse and the before-event whose handler refuses it.
    QTest::newRow("insert") << "" << "insert" << "beforeInsert";
    QTest::newRow("edit") << "" << "edit" << "beforeEdit";
    QTest::newRow("remove") << "" << "remove" << "beforeDelete";
    QTest::newRow("post of an edit") << "edit,setName" << "post" << "beforePost";
    QTest::newRow("post of an insert") << "insert,setCode" << "post" << "beforePost";
    QTest::newRow("cancel") << "edit,setName" << "cancel" << "beforeCancel";
    QTest::newRow("next") << "" << "next" << "beforeScroll";
    QTest::newRow("locate") << "" << "locateSecond" << "beforeScroll";
    // next on a modified edit posts first, so here the refusal comes from beforePost, not
    // beforeScroll.
    QTest::newRow("next posting an edit") << "edit,setName" << "next" << "beforePost";
}

void TableCursorTest::quietAbortLeavesCursorAsBefore()
{
    QFETCH(QString, prepare);
    QFETCH(QString, refused);
    QFETCH(QString, event);

    auto cursor = itemCursor(connection());
    TORVEL_VERIFY_SQL(cursor->open());
    // SkipEmptyParts turns an empty prepare string into no steps.
    for (const QString& step : prepare.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QVERIFY(runStep(*cursor, step));
    }
    // The handler changes the record before refusing; that must not stick either.
    eventNamed(*cursor, event).add([&cursor] {
        if (cursor->isEditing()) {
            cursor->setValue(u"Qty", 99);
        }
        abortQuietly();
    });
    // cursorPicture takes a snapshot of the cursor before the refused step, for comparison
    // afterwards.
    const QString before = cursorPicture(*cursor);

    bool result = true;
    // The quiet abort must show as a false result from the step.
    TORVEL_VERIFY_SQL(result = runStep(*cursor, refused));
    QVERIFY(!result);
    QCOMPARE(cursorPicture(*cursor), before);
    // Still two rows and none named 'typed': nothing reached the table.
    QCOMPARE(firstValue(connection(), QStringLiteral("SELECT COUNT(*) FROM dbo.TstItem")).toInt(), 2);
    QCOMPARE(firstValue(connection(), QStringLiteral("SELECT COUNT(*) FROM dbo.TstItem WHERE Name = 'typed'")).toInt(), 0);
}

void TableCursorTest::eventsRunInOrder_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("expected");

    QTest::newRow("insert and post") << "insert,setCode,post" << "beforeInsert afterInsert beforePost afterPost";
    QTest::newRow("edit and cancel") << "edit,cancel" << "beforeEdit afterEdit beforeCancel afterCancel";
    QTest::newRow("move") << "next" << "beforeScroll afterScroll";
    // Moving off a changed edit posts it before scrolling.
    QTest::newRow("moving posts a changed edit")
        << "edit,setName,next" << "beforeEdit afterEdit beforePost afterPost beforeScroll afterScroll";
    // An insert with no values set is cancelled, not posted, when the cursor moves.
    QTest::newRow("moving cancels an untouched insert")
        << "insert,next" << "beforeInsert afterInsert beforeCancel afterCancel beforeScroll afterScroll";
    // Delete logs afterScroll but no beforeScroll.
    QTest::newRow("delete") << "remove" << "beforeDelete afterDelete afterScroll";
}

void TableCursorTest::eventsRunInOrder()
{
    QFETCH(QString, steps);
    QFETCH(QString, expected);

    auto cursor = itemCursor(connection());
    TORVEL_VERIFY_SQL(cursor->open());
    QStringList log;
    for (const char* name : {"beforeInsert", "afterInsert", "beforeEdit", "afterEdit", "beforePost", "afterPost",
                             "beforeCancel", "afterCancel", "beforeDelete", "afterDelete", "beforeScroll",
                             "afterScroll"}) {
        // name points to a string literal, which lives for the whole run, so capturing the pointer
        // by value is enough.
        eventNamed(*cursor, QString::fromLatin1(name)).add([&log, name] { log << QString::fromLatin1(name); });
    }
    for (const QString& step : steps.split(QLatin1Char(','))) {
        bool passed = false;
        TORVEL_VERIFY_SQL(passed = runStep(*cursor, step));
        QVERIFY2(passed, qPrintable(step));
    }
    QCOMPARE(log.join(QLatin1Char(' ')), expected);
    // Only a session that ends with insert stays in Insert; every other session ends in Browse.
    QCOMPARE(cursor->state(), steps.endsWith(QLatin1String("insert")) ? TableCursor::State::Insert
                                                                      : TableCursor::State::Browse);
}

void TableCursorTest::databaseErrorKeepsTheFailingState_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("expectedState");

    // HeadID 1 was inserted before the cursor opened, so posting it again clashes on the server.
    QTest::newRow("server refuses the post") << "duplicate key" << int(TableCursor::State::Insert);
    // A throw from the afterInsert handler still leaves the cursor in Insert.
    QTest::newRow("after-insert handler fails") << "afterInsert" << int(TableCursor::State::Insert);
    // A throw from the beforeEdit handler leaves the cursor in Browse.
    QTest::newRow("before-edit handler fails") << "beforeEdit" << int(TableCursor::State::Browse);
}

void TableCursorTest::databaseErrorKeepsTheFailingState()
{
    QFETCH(QString, failure);
    QFETCH(int, expectedState);

    execute(connection(), QStringLiteral("INSERT INTO dbo.TstHead (HeadID, Title) VALUES (1, 'first')"));
    auto cursor = headCursor(connection());
    TORVEL_VERIFY_SQL(cursor->open());
    // The duplicate-key row adds no handler; its error comes from the server.
    if (failure != QLatin1String("duplicate key")) {
        eventNamed(*cursor, failure).add([] { throw DatabaseError(QStringLiteral("handler failed")); });
    }
    try {
        if (failure == QLatin1String("beforeEdit")) {
            cursor->edit();
        } else {
            cursor->insert();
            cursor->setValue(u"HeadID", 1);
            cursor->setValue(u"Title", QStringLiteral("typed"));
            cursor->post();
        }
        // Reached only if neither edit nor post threw.
        QFAIL("no error reached the caller");
    } catch (const DatabaseError& error) {
        // Only the server's error is checked for a message and for the INSERT statement text.
        if (failure == QLatin1String("duplicate key")) {
            QVERIFY2(!error.serverMessage().isEmpty(), qPrintable(error.userText()));
            QVERIFY(error.statement().contains(QLatin1String("INSERT")));
        }
    }
    QCOMPARE(int(cursor->state()), expectedState);
    // The failed post keeps the typed values and the modified flag, so changing the key to 2 and
    // posting again succeeds without retyping the title.
    if (failure == QLatin1String("duplicate key")) {
        QCOMPARE(cursor->value(u"Title").toString(), QStringLiteral("typed"));
        QVERIFY(cursor->isModified());
        TORVEL_VERIFY_SQL(cursor->setValue(u"HeadID", 2));
        TORVEL_VERIFY_SQL(QVERIFY(cursor->post()));
        QCOMPARE(firstValue(connection(), QStringLiteral("SELECT Title FROM dbo.TstHead WHERE HeadID = 2")).toString(),
                 QStringLiteral("typed"));
    }
}

void TableCursorTest::requiredFieldRefusesPost()
{
    auto cursor = itemCursor(connection());
    TORVEL_VERIFY_SQL(cursor->open());
    QVERIFY(cursor->insert());
    cursor->setValue(u"Name", QStringLiteral("kept"));
    // A null variant and an empty string both count as a missing required value.
    for (const QVariant& missing : {QVariant(), QVariant(QString())}) {
        cursor->setValue(u"Code", missing);
        try {
            cursor->post();
            QFAIL("posted without the required code");
        } catch (const DatabaseError& error) {
            QCOMPARE(error.userText(), QStringLiteral("Field 'Code' must have a value"));
        }
        // After each refusal the cursor stays in Insert, with Name intact.
        QCOMPARE(cursor->state(), TableCursor::State::Insert);
        QCOMPARE(cursor->value(u"Name").toString(), QStringLiteral("kept"));
    }
    cursor->setValue(u"Code", QStringLiteral("C1"));
    TORVEL_VERIFY_SQL(QVERIFY(cursor->post()));
    QCOMPARE(firstValue(connection(), QStringLiteral("SELECT Name FROM dbo.TstItem WHERE Code = 'C1'")).toString(),
             QStringLiteral("kept"));
}

void TableCursorTest::textLongerThanTheFieldIsCut()
{
    auto cursor = itemCursor(connection());
    TORVEL_VERIFY_SQL(cursor->open());
    QVERIFY(cursor->edit());
    // Name is cut to its first 20 characters and Code to its first 10 when setValue is called,
    // before the post.
    cursor->setValue(u"Name", QStringLiteral("abcdefghij0123456789XYZ"));
    cursor->setValue(u"Code", QStringLiteral("0123456789-too-long"));
    QCOMPARE(cursor->value(u"Name").toString(), QStringLiteral("abcdefghij0123456789"));
    QCOMPARE(cursor->value(u"Code").toString(), QStringLiteral("0123456789"));
    TORVEL_VERIFY_SQL(QVERIFY(cursor->post()));
    // The row is found by the cut code and holds the cut name.
    QCOMPARE(firstValue(connection(), QStringLiteral("SELECT Name FROM dbo.TstItem WHERE Code = '0123456789'")).toString(),
             QStringLiteral("abcdefghij0123456789"));
}

// Code is VARCHAR(10). A character outside the Basic Multilingual Plane is two
// UTF-16 units but one character to the backends: it is kept whole or left
// out, and the stored row is found again by its code.
void TableCursorTest::textIsCutByCharacters_data()
{
    // Each of these is one character made of two UTF-16 units.
    const QString grin = QString::fromUcs4(U"\U0001F600");
    const QString han = QString::fromUcs4(U"\U00020BB7");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Nine ASCII characters plus the emoji make ten characters; the trailing x is dropped.
    QTest::newRow("emoji as the tenth character") << "123456789" + grin + "x" << "123456789" + grin;
    // Eleven characters in 22 units; the cut keeps ten characters (20 units), not ten units.
    QTest::newRow("ten characters of twenty units") << grin.repeated(5) + han.repeated(6) << grin.repeated(5) + han.repeated(5);
    // A lone high surrogate at the end is dropped, not kept as half a pair.
    QTest::newRow("half a pair cut by an editor") << "12345" + grin.left(1) << "12345";
    // A lone low surrogate at the start is dropped, leaving AB.
    QTest::newRow("stray low half") << grin.right(1) + "AB" << "AB";
}

void TableCursorTest::textIsCutByCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    auto cursor = itemCursor(connection());
    TORVEL_VERIFY_SQL(cursor->open());
    QVERIFY(cursor->insert());
    cursor->setValue(u"Code", typed);
    QCOMPARE(cursor->value(u"Code").toString(), stored);
    TORVEL_VERIFY_SQL(QVERIFY(cursor->post()));

    // The code bound as a parameter finds the row, so it was stored exactly as cut.
    QCOMPARE(firstValue(connection(), QStringLiteral("SELECT Code FROM dbo.TstItem WHERE Code = ?"), {stored}).toString(),
             stored);
    auto reopened = itemCursor(connection());
    TORVEL_VERIFY_SQL(reopened->open());
    // A fresh cursor must find the row by the same code, and removing it leaves the table as init
    // made it.
    QVERIFY(reopened->locate(u"Code", stored));
    TORVEL_VERIFY_SQL(QVERIFY(reopened->remove()));
}

void TableCursorTest::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("column");   // as written in a statement
    QTest::addColumn<QVariant>("value");

    // The apostrophes must survive writing, reading and searching.
    QTest::newRow("apostrophe") << "Name" << "Name" << QVariant(QStringLiteral("O'Brien's"));
    // Milliseconds must survive storage.
    QTest::newRow("date-time with milliseconds")
        << "Stamp" << "Stamp" << QVariant(QDateTime(QDate(2024, 3, 1), QTime(10, 15, 30, 250)));
    // A summer date, when the Europe/Berlin zone set in main uses its daylight offset.
    QTest::newRow("date-time in summer")
        << "Stamp" << "Stamp" << QVariant(QDateTime(QDate(2023, 7, 31), QTime(23, 59, 59)));
    // 0.1 has no exact binary form, yet it must compare equal after storage.
    QTest::newRow("fraction") << "Qty" << "Qty" << QVariant(0.1);
    QTest::newRow("large float") << "Qty" << "Qty" << QVariant(1234567.891);
    // Order is a reserved word, so the statement brackets it, while the cursor field name stays
    // plain.
    QTest::newRow("reserved-word column") << "Order" << "[Order]" << QVariant(7);
}

void TableCursorTest::valuesRoundTrip()
{
    QFETCH(QString, field);
    QFETCH(QString, column);
    QFETCH(QVariant, value);

    int id = 0;
    {
        auto writer = itemCursor(connection());
        TORVEL_VERIFY_SQL(writer->open());
        QVERIFY(writer->insert());
        writer->setValue(u"Code", QStringLiteral("RT"));
        writer->setValue(field, value);
        TORVEL_VERIFY_SQL(QVERIFY(writer->post()));
        // The value is unchanged after post.
        QCOMPARE(writer->value(field), value);
        // ItemID has been read back by the time post returns.
        id = writer->value(u"ItemID").toInt();
    }
    auto reader = itemCursor(connection());
    TORVEL_VERIFY_SQL(reader->open());
    // locate with a single value searches by the key.
    TORVEL_VERIFY_SQL(QVERIFY(reader->locate(id)));
    QCOMPARE(reader->value(field), value);
    // first moves away from the row, so the locate by field value has to search for it.
    QVERIFY(reader->first());
    TORVEL_VERIFY_SQL(QVERIFY(reader->locate(field, value)));
    QCOMPARE(reader->value(u"ItemID").toInt(), id);

    // Saving another column proves the value read back matches what is stored.
    QVERIFY(reader->edit());
    reader->setValue(u"Code", QStringLiteral("RT2"));
    TORVEL_VERIFY_SQL(QVERIFY(reader->post()));

    // A separate query filters on the value through a bound parameter, so the stored value must
    // equal the original exactly.
    Query query(connection());
    query.setLines({QStringLiteral("SELECT Code, %1 FROM dbo.TstItem").arg(column),
                    QStringLiteral("WHERE %1 = :Value AND ItemID = :ID").arg(column)});
    query.bind(QStringLiteral(":Value"), value);
    query.bind(QStringLiteral(":ID"), id);
    TORVEL_VERIFY_SQL(query.open());
    QVERIFY(query.next());
    // The lowercase name finds the Code column.
    QCOMPARE(query.value(u"code").toString(), QStringLiteral("RT2"));
    // Passing the cursor field's type makes the query return the column as the same QVariant type
    // for comparison.
    QCOMPARE(query.value(field, reader->field(field).type()), value);
}

void TableCursorTest::identityIsReadBackAfterPost()
{
    auto cursor = itemCursor(connection());
    TORVEL_VERIFY_SQL(cursor->open());
    QList<int> ids;
    for (const QString& code : {QStringLiteral("I1"), QStringLiteral("I2")}) {
        QVERIFY(cursor->insert());
        cursor->setValue(u"Code", code);
        // ItemID stays null until the row is posted.
        QVERIFY(cursor->value(u"ItemID").isNull());
        TORVEL_VERIFY_SQL(QVERIFY(cursor->post()));
        ids << cursor->value(u"ItemID").toInt();
        QCOMPARE(firstValue(connection(), QStringLiteral("SELECT ItemID FROM dbo.TstItem WHERE Code = ?"), {code}).toInt(),
                 ids.last());
    }
    // The second id is greater than the first.
    QVERIFY(ids.at(1) > ids.at(0));
}

void TableCursorTest::fieldNamesIgnoreLetterCase()
{
    auto cursor = itemCursor(connection());
    TORVEL_VERIFY_SQL(cursor->open());
    QCOMPARE(cursor->value(u"NAME").toString(), QStringLiteral("Alpha"));
    QCOMPARE(&cursor->field(u"name"), &cursor->field(u"Name"));
    // findField returns null for an unknown name, while value throws DatabaseError.
    QVERIFY(cursor->findField(u"Nonexistent") == nullptr);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, cursor->value(u"Nonexistent"));
}

void TableCursorTest::editingNeedsAnEditableState()
{
    auto cursor = itemCursor(connection());
    TORVEL_VERIFY_SQL(cursor->open());
    // In Browse state setValue throws.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, cursor->setValue(u"Name", QStringLiteral("x")));
    // A non-numeric string for Qty throws as well.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, cursor->setValue(u"Qty", QStringLiteral("not a number")));
    // Once read-only, edit, insert and remove all throw, and the state stays Browse.
    cursor->setReadOnly(true);
    QVERIFY(!cursor->canModify());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, cursor->edit());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, cursor->insert());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, cursor->remove());
    QCOMPARE(cursor->state(), TableCursor::State::Browse);
}

void TableCursorTest::dataSourceRelaysCursorSignals()
{
    auto cursor = itemCursor(connection());
    // The spies are attached before open so that the state signals from opening are caught.
    DataSource source(*cursor);
    QSignalSpy states(&source, &DataSource::stateChanged);
    QSignalSpy moves(&source, &DataSource::currentChanged);
    QSignalSpy values(&source, &DataSource::valueChanged);
    TORVEL_VERIFY_SQL(cursor->open());
    QVERIFY(states.count() > 0);
    states.clear();
    moves.clear();
    QVERIFY(cursor->next());
    // One move of the current row gives exactly one currentChanged.
    QCOMPARE(moves.count(), 1);
    QVERIFY(states.count() > 0);
    states.clear();
    QVERIFY(cursor->edit());
    // edit alone gives exactly one stateChanged.
    QCOMPARE(states.count(), 1);
    cursor->setValue(u"Name", QStringLiteral("Gamma"));
    QCOMPARE(values.count(), 1);
    // The first argument of valueChanged is the field name.
    QCOMPARE(values.first().first().toString(), QStringLiteral("Name"));
}

int main(int argc, char** argv)
{
    // A zone away from the server's, so date-times must not shift on the way.
    qputenv("TZ", "Europe/Berlin");
    // tzset makes the C library read the new TZ before Qt starts.
    tzset();
    QCoreApplication app(argc, argv);
    TableCursorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TableCursor.moc"
