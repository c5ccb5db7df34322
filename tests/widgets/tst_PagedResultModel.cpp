// A query result read in windows, Counted as the lookup dialogs use it: the
// windows join into the database's order, a keyed search puts each row
// where that order has it (ties and NULLs included, which the backends place
// differently), and a column filter run by the database keeps the same rows
// as the grid's own filter would.
#include "support/TestDatabase.h"

#include "db/BatchInserter.h"
#include "dataset/PagedQuery.h"
#include "dataset/Query.h"
#include "widgets/GridColumnFilter.h"
#include "widgets/GridValueFormat.h"
#include "widgets/QueryResultModel.h"

#include <QTest>

using namespace torvel;
using torvel::test::TestDatabase;

namespace {

// More than five windows of rows, so several windows have to be read and joined.
constexpr int Rows = QueryResultModel::WindowRows * 5 + 123;

// Codes are zero-padded to five digits, e.g. 42 gives C00042, so their text order matches their
// number order and Code can break ties and act as the key.
QString codeOf(int i) { return QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')); }
// Many names shared by several rows, every tenth row without a name, some blank.
QVariant nameOf(int i)
{
    // Every tenth row gets a typed null string, a SQL NULL; multiples of 97 that are not multiples
    // of 10 get an empty string, so NULLs and blanks both occur.
    if (i % 10 == 0) {
        return QVariant(QMetaType::fromType<QString>());
    }
    if (i % 97 == 0) {
        return QString();
    }
    // As 37 and 400 share no factor, (i * 37) % 400 walks through all 400 names and the same name
    // returns every 400 rows, e.g. i = 11 gives 407 % 400 = 7, N007.
    return QStringLiteral("N%1").arg((i * 37) % 400, 3, 10, QLatin1Char('0'));
}

// The statement has no ORDER BY; codesInOrder appends one to get the expected order straight from
// the database.
const QStringList Statement{QStringLiteral("SELECT Code, Name, Amount FROM dbo.PagedNames")};

} // namespace

class tst_PagedResultModel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowsFollowTheDatabasesOrder_data();
    void windowsFollowTheDatabasesOrder();
    void filterInTheDatabaseKeepsTheGridsRows_data();
    void filterInTheDatabaseKeepsTheGridsRows();
    void readingTheRestKeepsOrderAndCurrentRow();

private:
    std::unique_ptr<QueryResultModel> openCounted();
    QStringList codesInOrder(const QString& orderBy);

    std::unique_ptr<TestDatabase> m_db;
};

void tst_PagedResultModel::initTestCase()
{
    // The table is made once for all tests and goes with the database in cleanupTestCase.
    m_db = std::make_unique<TestDatabase>(TestDatabase::Content::Schema);
    TORVEL_VERIFY_SQL({
        Connection& connection = m_db->connection();
        connection.execute(QStringLiteral(
            "CREATE TABLE dbo.PagedNames (Code VARCHAR(10) NOT NULL PRIMARY KEY, Name VARCHAR(20), Amount INTEGER)"));
        Transaction transaction(connection);
        BatchInserter rows(connection, QStringLiteral("PagedNames"),
                           {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Amount")});
        for (int i = 0; i < Rows; ++i) {
            // Amount cycles from 0 to 49 and is never null.
            rows.add({codeOf(i), nameOf(i), i % 50});
        }
        rows.flush();
        transaction.commit();
    });
}

void tst_PagedResultModel::cleanupTestCase() { m_db.reset(); }

std::unique_ptr<QueryResultModel> tst_PagedResultModel::openCounted()
{
    auto model = std::make_unique<QueryResultModel>();
    auto query = std::make_unique<PagedQuery>(m_db->connection());
    query->setLines(Statement);
    // Counted paging keyed on Code: the model knows the full row count at once but holds only the
    // windows read so far, as rowCount equal to Rows with isComplete false shows.
    model->openPaged(std::move(query), QueryResultModel::Paging::Counted, QStringLiteral("Code"));
    return model;
}

QStringList tst_PagedResultModel::codesInOrder(const QString& orderBy)
{
    Query query(m_db->connection());
    // Code after the sort column breaks ties, so the expected list is one fixed order.
    query.setLines(Statement + QStringList{QStringLiteral("ORDER BY ") + orderBy});
    query.open();
    QStringList codes;
    while (query.next()) {
        codes << query.value(0).toString();
    }
    return codes;
}

void tst_PagedResultModel::windowsFollowTheDatabasesOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("orderBy");
    QTest::newRow("key order") << -1 << "Code";
    QTest::newRow("name ascending") << int(Qt::AscendingOrder) << "Name, Code";
    QTest::newRow("name descending") << int(Qt::DescendingOrder) << "Name DESC, Code";
}

void tst_PagedResultModel::windowsFollowTheDatabasesOrder()
{
    QFETCH(int, order);
    QFETCH(QString, orderBy);

    std::unique_ptr<QueryResultModel> model;
    TORVEL_VERIFY_SQL(model = openCounted());
    QCOMPARE(model->rowCount(), Rows);
    QVERIFY(!model->isComplete());
    // -1 keeps the order the model opened with, the key order; otherwise the database sorts by
    // Name.
    if (order >= 0) {
        TORVEL_VERIFY_SQL(QVERIFY(model->sortAtSource(model->columnOf(u"Name"), Qt::SortOrder(order))));
    }
    const QStringList expected = codesInOrder(orderBy);
    const int code = model->columnOf(u"Code");
    // Read from the end backwards, so windows come in an order of their own.
    for (int row = Rows - 1; row >= 0; --row) {
        QCOMPARE(model->valueAt(row, code).toString(), expected.at(row));
    }
    // Every row is found where the order has it: ties on the name, NULL
    // names and blank names included.
    for (const int i : {0, 1, 10, 97, 194, 250, 399, Rows - 1, Rows - 10}) {
        bool found = false;
        TORVEL_VERIFY_SQL(found = model->locate(u"Code", codeOf(i)));
        QVERIFY2(found, qPrintable(codeOf(i)));
        QCOMPARE(model->currentRow(), int(expected.indexOf(codeOf(i))));
    }
    bool found = true;
    // A code that no row has makes locate return false.
    TORVEL_VERIFY_SQL(found = model->locate(u"Code", QStringLiteral("nothing")));
    QVERIFY(!found);
}

void tst_PagedResultModel::filterInTheDatabaseKeepsTheGridsRows_data()
{
    QTest::addColumn<GridColumnFilter>("filter");
    QTest::addColumn<QString>("field");

    // Builds one condition from an operator and its operand text.
    const auto condition = [](GridFilterOperator op, const QString& operand) {
        return GridFilterCondition{op, operand};
    };
    QTest::newRow("values") << GridColumnFilter::values({QStringLiteral("N037"), QStringLiteral("N111")}) << "Name";
    QTest::newRow("values with blanks") << GridColumnFilter::values({QStringLiteral("N037"), QString()}) << "Name";
    QTest::newRow("blanks") << GridColumnFilter::blanks() << "Name";
    QTest::newRow("non-blanks") << GridColumnFilter::nonBlanks() << "Name";
    QTest::newRow("number blanks") << GridColumnFilter::blanks() << "Amount";
    // The operand differs in case from the data, so the match is expected to ignore case.
    QTest::newRow("equal, other case") << GridColumnFilter::custom(condition(GridFilterOperator::Equal, "n037")) << "Name";
    QTest::newRow("not equal") << GridColumnFilter::custom(condition(GridFilterOperator::NotEqual, "N037")) << "Name";
    QTest::newRow("less") << GridColumnFilter::custom(condition(GridFilterOperator::Less, "N1")) << "Name";
    // _ and % act as wildcards here, while the Contains row below must match _ as a plain
    // character.
    QTest::newRow("like") << GridColumnFilter::custom(condition(GridFilterOperator::Like, "n_5%")) << "Name";
    QTest::newRow("not like") << GridColumnFilter::custom(condition(GridFilterOperator::NotLike, "N%5")) << "Name";
    QTest::newRow("begins") << GridColumnFilter::custom(condition(GridFilterOperator::BeginsWith, "N3")) << "Name";
    QTest::newRow("does not end") << GridColumnFilter::custom(condition(GridFilterOperator::DoesNotEndWith, "0")) << "Name";
    QTest::newRow("contains a wildcard literally")
        << GridColumnFilter::custom(condition(GridFilterOperator::Contains, "_")) << "Name";
    // The final true joins the two conditions so that a row passes if either holds.
    QTest::newRow("either of two")
        << GridColumnFilter::custom(condition(GridFilterOperator::BeginsWith, "N0"),
                                    condition(GridFilterOperator::EndsWith, "9"), true)
        << "Name";
    QTest::newRow("is blank") << GridColumnFilter::custom(condition(GridFilterOperator::IsBlank, {})) << "Name";
}

void tst_PagedResultModel::filterInTheDatabaseKeepsTheGridsRows()
{
    QFETCH(GridColumnFilter, filter);
    QFETCH(QString, field);

    QueryResultModel whole;
    Query query(m_db->connection());
    query.setLines(Statement);
    // The expected set comes from the whole table read into memory and passed through the grid's
    // own accepts, given both each value and its display text.
    TORVEL_VERIFY_SQL(whole.fetch(query));
    const int column = whole.columnOf(field);
    QSet<QString> expected;
    for (int row = 0; row < whole.rowCount(); ++row) {
        const QVariant value = whole.valueAt(row, column);
        if (filter.accepts(value, GridValueFormat::text(value))) {
            expected.insert(whole.value(row, u"Code").toString());
        }
    }

    std::unique_ptr<QueryResultModel> model;
    TORVEL_VERIFY_SQL(model = openCounted());
    bool atSource = false;
    // The row needs the filter run in the database, so a false return fails it.
    TORVEL_VERIFY_SQL(atSource = model->filterAtSource(model->columnOf(field), &filter));
    QVERIFY(atSource);
    QSet<QString> filtered;
    for (int row = 0; row < model->rowCount(); ++row) {
        filtered.insert(model->value(row, u"Code").toString());
    }
    // Comparing the count as well catches duplicate rows, which the set would hide.
    QCOMPARE(model->rowCount(), int(filtered.size()));
    QCOMPARE(filtered, expected);
}

void tst_PagedResultModel::readingTheRestKeepsOrderAndCurrentRow()
{
    std::unique_ptr<QueryResultModel> model;
    TORVEL_VERIFY_SQL(model = openCounted());
    TORVEL_VERIFY_SQL(model->sortAtSource(model->columnOf(u"Name"), Qt::DescendingOrder));
    // Row 1234 is located first, so the checks below can show that reading the rest keeps the
    // current row.
    QVERIFY(model->locate(u"Code", codeOf(1234)));
    const int current = model->currentRow();

    int calls = 0;
    // The callback returns true on the first call and false on the second, which stops the read
    // and makes fetchRemaining return false.
    QVERIFY(!model->fetchRemaining([&](int) { return ++calls < 2; }));
    QVERIFY2(!model->isComplete(), "a stopped read leaves the windows as they were");
    QCOMPARE(model->currentRow(), current);

    // An empty callback never stops the read, so it runs to the end.
    TORVEL_VERIFY_SQL(QVERIFY(model->fetchRemaining({})));
    QVERIFY(model->isComplete());
    QCOMPARE(model->rowCount(), Rows);
    // After all windows are joined, the current row keeps both its index and its code.
    QCOMPARE(model->currentRow(), current);
    QCOMPARE(model->value(current, u"Code").toString(), codeOf(1234));
    const QStringList expected = codesInOrder(QStringLiteral("Name DESC, Code"));
    for (int row = 0; row < Rows; ++row) {
        QCOMPARE(model->value(row, u"Code").toString(), expected.at(row));
    }
}

QTEST_MAIN(tst_PagedResultModel)
#include "tst_PagedResultModel.moc"
