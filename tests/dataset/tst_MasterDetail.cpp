#include "CursorTestCase.h"
#include "CursorTestTables.h"
#include "support/TestDatabase.h"

#include "dataset/DatabaseError.h"

#include <QTest>

using namespace torvel;
using namespace torvel::test;

class MasterDetailTest : public CursorTestCase {
    Q_OBJECT

private:
    // Writes straight to the table, outside both cursors; the detail shows such rows only after it
    // reads again.
    void addLine(int head, int lineNo, const QString& part)
    {
        execute(connection(), QStringLiteral("INSERT INTO dbo.TstLine (HeadID, LineNo, PartCode) VALUES (?, ?, ?)"),
                {head, lineNo, part});
    }
    int linesInDatabase(int head, const QString& part)
    {
        return firstValue(connection(), QStringLiteral("SELECT COUNT(*) FROM dbo.TstLine WHERE HeadID = ? AND PartCode = ?"),
                      {head, part})
            .toInt();
    }
    // The detail's rows as "part,part,...".
    static QString shown(const TableCursor& detail)
    {
        QStringList parts;
        for (int row = 0; row < detail.rowCount(); ++row) {
            parts << detail.valueAt(row, u"PartCode").toString();
        }
        return parts.join(QLatin1Char(','));
    }
    void runMasterStep(const QString& step);

    std::unique_ptr<TableCursor> m_master;
    std::unique_ptr<TableCursor> m_detail;

private slots:
    void init()
    {
        clearTestTables(connection());
        for (int head : {1, 2, 3}) {
            execute(connection(), QStringLiteral("INSERT INTO dbo.TstHead (HeadID, Title) VALUES (?, ?)"),
                    {head, QStringLiteral("head %1").arg(head)});
        }
        addLine(1, 2, QStringLiteral("P2"));
        addLine(1, 1, QStringLiteral("P1"));
        addLine(2, 1, QStringLiteral("Q1"));
        m_master = headCursor(connection());
        m_detail = lineCursor(connection());
        m_detail->setMaster(*m_master, {QStringLiteral("HeadID")}, {QStringLiteral("HeadID")});
        m_detail->setOrder({QStringLiteral("LineNo")});
        TORVEL_VERIFY_SQL(m_detail->open());   // before its master: shows nothing until the master opens
        QVERIFY(m_detail->isEmpty());
        TORVEL_VERIFY_SQL(m_master->open());
    }
    void cleanup()
    {
        m_detail.reset();
        m_master.reset();
    }

    void detailFollowsMaster_data();
    void detailFollowsMaster();
    void insertedDetailRowCarriesTheLink();
    void pendingDetailRowIsPostedBeforeTheMaster_data();
    void pendingDetailRowIsPostedBeforeTheMaster();
    void refusedDetailPostStopsTheMaster();
    void detailFollowsMasterBeingInserted();
    void postedRowKeepsItsPlaceAmongEquals_data();
    void postedRowKeepsItsPlaceAmongEquals();
};

// Maps each name used in the _data tables to one master action; an unknown name fails the test.
void MasterDetailTest::runMasterStep(const QString& step)
{
    if (step == QLatin1String("next")) {
        QVERIFY(m_master->next());
    } else if (step == QLatin1String("last")) {
        QVERIFY(m_master->last());
    } else if (step == QLatin1String("first")) {
        QVERIFY(m_master->first());
    } else if (step == QLatin1String("locate2")) {
        QVERIFY(m_master->locate(2));
    } else if (step == QLatin1String("edit")) {
        QVERIFY(m_master->edit());
    } else if (step == QLatin1String("post")) {
        // A title change is made first so the post has something to write.
        m_master->setValue(u"Title", QStringLiteral("changed"));
        QVERIFY(m_master->post());
    } else if (step == QLatin1String("insert")) {
        QVERIFY(m_master->insert());
    } else if (step == QLatin1String("refresh")) {
        QVERIFY(m_master->refresh());
    } else if (step == QLatin1String("remove")) {
        QVERIFY(m_master->remove());
    } else if (step == QLatin1String("otherAddsLine")) {
        addLine(1, 3, QStringLiteral("P3"));
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

void MasterDetailTest::detailFollowsMaster_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("expected");

    // P1 comes first because of the LineNo order, although P2 was inserted first.
    QTest::newRow("opened, in line order") << "" << "P1,P2";
    QTest::newRow("next master") << "next" << "Q1";
    // The last head is 3, which has no lines.
    QTest::newRow("master without lines") << "last" << "";
    QTest::newRow("back to the first") << "last,first" << "P1,P2";
    QTest::newRow("key search") << "locate2" << "Q1";
    QTest::newRow("refresh reads new lines") << "otherAddsLine,refresh" << "P1,P2,P3";
    QTest::newRow("new master has none") << "insert" << "";
    // Removing head 1 moves the master to head 2, so the detail shows Q1.
    QTest::newRow("after deleting the master") << "remove" << "Q1";
}

void MasterDetailTest::detailFollowsMaster()
{
    QFETCH(QString, steps);
    QFETCH(QString, expected);

    // SkipEmptyParts turns an empty steps string into no steps at all.
    for (const QString& step : steps.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        TORVEL_VERIFY_SQL(runMasterStep(step));
    }
    QCOMPARE(shown(*m_detail), expected);
    // An empty detail has current row -1; otherwise the first row is current.
    QCOMPARE(m_detail->currentRow(), expected.isEmpty() ? -1 : 0);
}

// Rows ordered only by their link (rights of one user) are all equal in the
// order: a posted row must not move to the end of them.
void MasterDetailTest::postedRowKeepsItsPlaceAmongEquals_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("first") << 0;
    QTest::newRow("middle") << 1;
    QTest::newRow("last") << 2;
}

void MasterDetailTest::postedRowKeepsItsPlaceAmongEquals()
{
    QFETCH(int, row);
    // With a third line and order by HeadID only, all three rows of head 1 are equal in the order.
    addLine(1, 3, QStringLiteral("P3"));
    m_detail->setOrder({QStringLiteral("HeadID")});
    TORVEL_VERIFY_SQL(QVERIFY(m_detail->refresh()));
    // Among equals the server's order is whatever it is; it must only not change.
    const QStringList before = shown(*m_detail).split(QLatin1Char(','));
    QCOMPARE(before.size(), 3);
    // Steps forward to the row under test, 0 to 2.
    for (int i = 0; i < row; ++i) {
        QVERIFY(m_detail->next());
    }
    const QString edited = m_detail->value(u"PartCode").toString();
    TORVEL_VERIFY_SQL(QVERIFY(m_detail->edit()));
    m_detail->setValue(u"Qty", 5.0);
    TORVEL_VERIFY_SQL(QVERIFY(m_detail->post()));
    // After the post, the order and the current row must be as before; e.g. editing the middle row
    // leaves it at index 1.
    QCOMPARE(shown(*m_detail), before.join(QLatin1Char(',')));
    QCOMPARE(m_detail->currentRow(), row);
    QCOMPARE(m_detail->value(u"PartCode").toString(), edited);
}

void MasterDetailTest::insertedDetailRowCarriesTheLink()
{
    QVERIFY(m_detail->insert());
    QCOMPARE(m_detail->value(u"HeadID").toInt(), 1);
    // The inserted row takes HeadID 1 from the master; moving the master then cancels it, and the
    // table keeps its three lines.
    QVERIFY(!m_detail->isModified());   // the link alone is no change: moving on cancels the row
    TORVEL_VERIFY_SQL(QVERIFY(m_master->next()));
    QCOMPARE(m_detail->state(), TableCursor::State::Browse);
    QCOMPARE(firstValue(connection(), QStringLiteral("SELECT COUNT(*) FROM dbo.TstLine")).toInt(), 3);
    QCOMPARE(shown(*m_detail), QStringLiteral("Q1"));
}

void MasterDetailTest::pendingDetailRowIsPostedBeforeTheMaster_data()
{
    QTest::addColumn<QString>("masterSteps");

    QTest::newRow("master moves") << "next";
    QTest::newRow("master key search") << "locate2";
    QTest::newRow("master enters edit") << "edit";
    QTest::newRow("master posts") << "post";
    QTest::newRow("master inserts") << "insert";
    QTest::newRow("master refreshes") << "refresh";
}

void MasterDetailTest::pendingDetailRowIsPostedBeforeTheMaster()
{
    QFETCH(QString, masterSteps);

    // The master enters edit before the detail row exists, so only the post step happens while the
    // row is pending.
    if (masterSteps == QLatin1String("post")) {
        QVERIFY(m_master->edit());
    }
    QVERIFY(m_detail->insert());
    m_detail->setValue(u"PartCode", QStringLiteral("NEW"));
    // Each master step is expected to post the pending row first, under head 1, where the master
    // still was.
    for (const QString& step : masterSteps.split(QLatin1Char(','))) {
        TORVEL_VERIFY_SQL(runMasterStep(step));
    }
    QCOMPARE(m_detail->state(), TableCursor::State::Browse);
    QCOMPARE(linesInDatabase(1, QStringLiteral("NEW")), 1);
}

void MasterDetailTest::refusedDetailPostStopsTheMaster()
{
    // Every detail post is refused quietly, so the pending row cannot be written.
    m_detail->beforePost.add([] { abortQuietly(); });
    QVERIFY(m_detail->insert());
    m_detail->setValue(u"PartCode", QStringLiteral("NEW"));
    bool moved = true;
    // moved starts true, so the check below proves next() returned false.
    TORVEL_VERIFY_SQL(moved = m_master->next());
    QVERIFY(!moved);
    QCOMPARE(m_master->value(u"HeadID").toInt(), 1);
    QCOMPARE(m_detail->state(), TableCursor::State::Insert);
    QCOMPARE(m_detail->value(u"PartCode").toString(), QStringLiteral("NEW"));
    QCOMPARE(linesInDatabase(1, QStringLiteral("NEW")), 0);
}

void MasterDetailTest::detailFollowsMasterBeingInserted()
{
    // Lines stored earlier under the key the new record will draw.
    addLine(50, 1, QStringLiteral("OLD"));
    // The new master row draws key 50 in its after-insert step, before it is posted.
    m_master->afterInsert.add([this] { m_master->setValue(u"HeadID", 50); });
    TORVEL_VERIFY_SQL(QVERIFY(m_master->insert()));
    // The detail shows head 50's stored line as soon as the master enters insert.
    QCOMPARE(shown(*m_detail), QStringLiteral("OLD"));

    QVERIFY(m_detail->insert());
    // The detail's link comes from the master's unposted row.
    QCOMPARE(m_detail->value(u"HeadID").toInt(), 50);
    m_detail->setValue(u"PartCode", QStringLiteral("NEW"));
    m_detail->setValue(u"LineNo", 2);
    TORVEL_VERIFY_SQL(QVERIFY(m_detail->post()));
    QCOMPARE(linesInDatabase(50, QStringLiteral("NEW")), 1);   // written before the master

    m_master->setValue(u"Title", QStringLiteral("fifty"));
    TORVEL_VERIFY_SQL(QVERIFY(m_master->post()));
    // Once the master is posted, the detail holds both lines in LineNo order.
    QCOMPARE(shown(*m_detail), QStringLiteral("OLD,NEW"));
}

QTEST_GUILESS_MAIN(MasterDetailTest)
#include "tst_MasterDetail.moc"
