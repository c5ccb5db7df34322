// The grid over a fetched query result: header sorting, column filters,
// grouping, removing and bringing back columns, current-row sync and the
// grid texts.
#include "GridTestSupport.h"
#include "support/ScriptedPrompter.h"

#include "widgets/DataGrid.h"
#include "widgets/GridChooserColumnList.h"
#include "widgets/GridFieldChooser.h"
#include "widgets/GridFilterDialog.h"
#include "widgets/GridFilterPopup.h"
#include "widgets/GridGroupBox.h"
#include "widgets/GridHeaderView.h"
#include "widgets/GridTexts.h"
#include "widgets/GridTreeView.h"
#include "widgets/GridViewModel.h"
#include "widgets/QueryResultModel.h"

#include "texts/FormTranslator.h"
#include "texts/LanguageFile.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTimer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace torvel;

// Registers the operator enum so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(GridFilterOperator)

namespace {
// A real double-click: the first click presses the row, the second one double-clicks it.
void doubleClick(QWidget* widget, const QPoint& position)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, position);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, position);
}

QVariant stamp(int month, int day, int hour = 0, int minute = 0)
{
    // Every stamp falls in 2024. Without hour and minute it is midnight, so C5 (1/15 00:00) sorts
    // before C1 (1/15 10:30).
    return QDateTime(QDate(2024, month, day), QTime(hour, minute));
}
} // namespace

// Tests the grid over an in-memory five-row QueryResultModel, which is rebuilt and shown for every
// test.
class tst_DataGrid : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sortsByHeaderClick_data();
    void sortsByHeaderClick();
    void filtersByCheckedValues();
    void filtersBlanks_data();
    void filtersBlanks();
    void filtersByCustomCondition_data();
    void filtersByCustomCondition();
    void refusesCustomOperandOfWrongType();
    void groupsNestedAndKeepsOpenGroups();
    void expandAllOpensEveryGroupAndKeepsThemOpen();
    void viewModelStaysConsistent();
    void columnCaptionsProperty_data();
    void columnCaptionsProperty();
    void translatorTakesTheGridAsOneComponent();
    void removedColumnComesBack_data();
    void removedColumnComesBack();
    void fieldChooserFollowsTheGrid();
    void restoresDefaultColumns();
    void lastColumnStays();
    void currentRowFollowsBothWays();
    void doubleClickReportsSourceRow();
    void usesInstalledGridTexts();

private:
    // Code of each source row the grid shows, in display order, so both filtering and sorting show
    // in one list.
    QStringList visibleCodes() const;
    // Every group row under parent, depth first.
    QList<QModelIndex> groupRows(const QModelIndex& parent = {}) const;
    // Clicks 12 pixels into the section, at half the header's height.
    void clickHeader(int column);
    // Delivers a drop of mime near the right edge of target and deletes mime afterwards.
    void dropOn(QWidget* target, QMimeData* mime);
    // found: an entry with the text was in the menu. enabled: that entry could be triggered.
    struct MenuEntry {
        bool found = false;
        bool enabled = false;
    };
    // Right-clicks the header over a column and chooses the entry with this text.
    MenuEntry chooseFromHeaderMenu(int column, const QString& text);
    // Opens the chooser through the header menu. Returns nullptr when the entry is missing or
    // disabled.
    GridFieldChooser* openFieldChooser(int column);
    // Captions of the columns on screen, in their visual order, with hidden columns left out.
    QStringList shownCaptions() const;

    // Source rows in order: C3, C1, C2, C4, C5. Every test starts from this order.
    std::unique_ptr<QueryResultModel> m_model;
    std::unique_ptr<DataGrid> m_grid;
    // Tests script dialogs through onExec and read its messages.
    std::unique_ptr<test::ScriptedPrompter> m_prompter;
};

void tst_DataGrid::init()
{
    m_prompter = std::make_unique<test::ScriptedPrompter>();
    m_model = std::make_unique<QueryResultModel>();
    // Chosen for edge cases: lower-case "bolt", Qty 5 on both C2 and C5, a blank status on C2, a
    // blank stamp on C4, and C1 and C5 on the same day.
    std::vector<QVariantList> rows = {
        {QStringLiteral("C3"), QStringLiteral("Washer"), 7, stamp(3, 1), QStringLiteral("Active")},
        {QStringLiteral("C1"), QStringLiteral("bolt"), 10, stamp(1, 15, 10, 30), QStringLiteral("Pending")},
        {QStringLiteral("C2"), QStringLiteral("Nut"), 5, stamp(2, 1), QVariant()},
        {QStringLiteral("C4"), QStringLiteral("Anchor"), 12, QVariant(), QStringLiteral("Active")},
        {QStringLiteral("C5"), QStringLiteral("Clamp"), 5, stamp(1, 15), QStringLiteral("Pending")},
    };
    m_model->setResult({QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("qty"), QStringLiteral("stamp"),
                        QStringLiteral("status")},
                       std::move(rows));
    // Field name and caption come first. Status has no caption, so its field name is what the grid
    // shows.
    m_model->setColumns({{QStringLiteral("Code"), QStringLiteral("Code"), {}, {}},
                         {QStringLiteral("Name"), QStringLiteral("Name"), {}, {}},
                         {QStringLiteral("Qty"), QStringLiteral("Quantity"), {}, {}},
                         {QStringLiteral("Stamp"), QStringLiteral("Date"), {}, {}},
                         {QStringLiteral("Status"), {}, {}, {}}});
    m_grid = std::make_unique<DataGrid>();
    m_grid->setModel(m_model.get());
    m_grid->resize(900, 400);
    m_grid->show();
    // Waits until the grid is on screen, so the section positions and item rects used by the
    // clicks are real.
    QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
}

void tst_DataGrid::cleanup()
{
    m_grid.reset();
    m_model.reset();
    m_prompter.reset();
    // Puts the grid's own texts back, so a provider installed by one test does not reach the next.
    GridTexts::setProvider({});
}

QStringList tst_DataGrid::visibleCodes() const
{
    QStringList codes;
    // visibleSourceRows() gives source row numbers, and each is mapped back to its Code.
    for (const int row : m_grid->visibleSourceRows()) {
        codes.append(m_model->value(row, u"Code").toString());
    }
    return codes;
}

// Every group row under parent, depth first.
QList<QModelIndex> tst_DataGrid::groupRows(const QModelIndex& parent) const
{
    GridViewModel* view = m_grid->viewModel();
    QList<QModelIndex> groups;
    for (int row = 0; row < view->rowCount(parent); ++row) {
        const QModelIndex child = view->index(row, 0, parent);
        if (view->isGroupRow(child)) {
            groups.append(child);
            // Recursing straight after appending the group puts nested groups right after their
            // parent.
            groups.append(groupRows(child));
        }
    }
    return groups;
}

void tst_DataGrid::clickHeader(int column)
{
    GridHeaderView* header = m_grid->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 12, header->height() / 2));
}

void tst_DataGrid::dropOn(QWidget* target, QMimeData* mime)
{
    // A point near the right edge and halfway down. In the group-by box this lands after any chips
    // already there.
    QDropEvent drop(QPointF(target->width() - 4, target->height() / 2), Qt::MoveAction, mime, Qt::LeftButton, {});
    // No drag is running, so the drop goes to the widget directly.
    static_cast<QObject*>(target)->event(&drop);
    // QDropEvent does not take ownership of its mime data, so it is deleted here.
    delete mime;
}

tst_DataGrid::MenuEntry tst_DataGrid::chooseFromHeaderMenu(int column, const QString& text)
{
    MenuEntry entry;
    // The header's menu runs before sendEvent returns, so the choice has to come from a timer that
    // fires while the menu is open.
    QTimer choose;
    choose.setSingleShot(true);
    connect(&choose, &QTimer::timeout, this, [&entry, &text] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            // With no open popup, the entry stays not found and not enabled.
            return;
        }
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                entry = MenuEntry{true, action->isEnabled()};
                // Highlighting the action is what lets Return trigger it.
                menu->setActiveAction(action);
                break;
            }
        }
        // Enter triggers the highlighted entry; a disabled one only closes the menu.
        QTest::keyClick(menu, entry.enabled ? Qt::Key_Return : Qt::Key_Escape);
    });
    // A zero timeout fires on the first event loop turn after the menu appears.
    choose.start(0);
    GridHeaderView* header = m_grid->header();
    const QPoint at(header->sectionViewportPosition(column) + 12, header->height() / 2);
    // Carries both the viewport position and the global position, as a real right-click does.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
    QApplication::sendEvent(header->viewport(), &event);
    // By now the timer has run inside the menu and filled entry.
    return entry;
}

GridFieldChooser* tst_DataGrid::openFieldChooser(int column)
{
    if (!chooseFromHeaderMenu(column, QStringLiteral("Field Chooser")).enabled) {
        return nullptr;
    }
    // The chooser opened from the menu is a child of the grid, so it can be found from there.
    return m_grid->findChild<GridFieldChooser*>();
}

QStringList tst_DataGrid::shownCaptions() const
{
    QStringList captions;
    GridHeaderView* header = m_grid->header();
    for (int visual = 0; visual < header->count(); ++visual) {
        // logicalIndex walks the header in visual order, so moved columns show where they stand.
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column)) {
            captions.append(m_model->caption(column));
        }
    }
    return captions;
}

void tst_DataGrid::sortsByHeaderClick_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<int>("order");
    // Text ignores letter case; equal numbers keep the source order both ways; empty dates come first.
    QTest::newRow("text ascending") << 1 << 1 << QStringList{"C4", "C1", "C5", "C2", "C3"} << int(Qt::AscendingOrder);
    QTest::newRow("text descending") << 1 << 2 << QStringList{"C3", "C2", "C5", "C1", "C4"} << int(Qt::DescendingOrder);
    // Qty 5 gives C2 before C5 in source order, then 7 (C3), 10 (C1), 12 (C4).
    QTest::newRow("number ascending") << 2 << 1 << QStringList{"C2", "C5", "C3", "C1", "C4"} << int(Qt::AscendingOrder);
    // The tie on 5 still lists C2 before C5 when descending.
    QTest::newRow("number descending") << 2 << 2 << QStringList{"C4", "C1", "C3", "C2", "C5"} << int(Qt::DescendingOrder);
    // C4 has no stamp and comes first, then C5 at midnight on 1/15 before C1 at 10:30 on 1/15.
    QTest::newRow("date ascending") << 3 << 1 << QStringList{"C4", "C5", "C1", "C2", "C3"} << int(Qt::AscendingOrder);
    // Clicks toggle between ascending and descending and never return to unsorted.
    QTest::newRow("third click ascends again") << 2 << 3 << QStringList{"C2", "C5", "C3", "C1", "C4"}
                                               << int(Qt::AscendingOrder);
}

void tst_DataGrid::sortsByHeaderClick()
{
    QFETCH(int, column);
    QFETCH(int, clicks);
    QFETCH(QStringList, codes);
    QFETCH(int, order);
    for (int i = 0; i < clicks; ++i) {
        clickHeader(column);
    }
    QCOMPARE(visibleCodes(), codes);
    QCOMPARE(m_grid->header()->sortIndicatorSection(), column);
    QCOMPARE(int(m_grid->header()->sortIndicatorOrder()), order);

    // With sorting off, the rows are back in source order after another click on the same header.
    m_grid->setSortingEnabled(false);
    clickHeader(column);
    QCOMPARE(visibleCodes(), (QStringList{"C3", "C1", "C2", "C4", "C5"}));
}

void tst_DataGrid::filtersByCheckedValues()
{
    const int status = m_grid->columnOf(u"Status");
    GridHeaderView* header = m_grid->header();
    // Clicking the section's filter button, rather than its caption, opens the value drop-down.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->filterButtonRect(status).center());
    GridFilterPopup* popup = m_grid->filterPopup();
    QVERIFY(popup);
    // The popup becomes visible after the click, so the check retries until it does.
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(!popup->valueItem(QString()));   // blanks are offered through "(Blanks)" only
    QListWidget* list = popup->list();
    const auto click = [list](QListWidgetItem* item) {
        QVERIFY(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    };

    // Checking Pending keeps only the Pending rows, C1 and C5.
    click(popup->valueItem(QStringLiteral("Pending")));
    QCOMPARE(visibleCodes(), (QStringList{"C1", "C5"}));
    // Checked values add up: Active joins, and the rows stay in source order.
    click(popup->valueItem(QStringLiteral("Active")));
    QCOMPARE(visibleCodes(), (QStringList{"C3", "C1", "C4", "C5"}));
    // Unchecking Pending leaves only the Active rows, C3 and C4.
    click(popup->valueItem(QStringLiteral("Pending")));
    QCOMPARE(visibleCodes(), (QStringList{"C3", "C4"}));

    // Another column's filter narrows the values offered in this one.
    click(popup->entryItem(GridFilterPopup::Entry::All));
    QCOMPARE(visibleCodes().size(), 5);
    QTRY_VERIFY(!m_grid->filterPopup());
    // Qty 5 leaves C2 (blank status) and C5 (Pending), so the Status drop-down offers Pending but
    // not Active.
    m_grid->setColumnFilter(m_grid->columnOf(u"Qty"), GridColumnFilter::values({QStringLiteral("5")}));
    m_grid->showFilterPopup(status);
    QVERIFY(m_grid->filterPopup()->valueItem(QStringLiteral("Pending")));
    QVERIFY(!m_grid->filterPopup()->valueItem(QStringLiteral("Active")));
}

void tst_DataGrid::filtersBlanks_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QStringList>("codes");
    // The entry is carried as an int and cast back to GridFilterPopup::Entry in the test.
    QTest::newRow("blank status") << "Status" << int(GridFilterPopup::Entry::Blanks) << QStringList{"C2"};
    QTest::newRow("status given") << "Status" << int(GridFilterPopup::Entry::NonBlanks)
                                  << QStringList{"C3", "C1", "C4", "C5"};
    QTest::newRow("blank date") << "Stamp" << int(GridFilterPopup::Entry::Blanks) << QStringList{"C4"};
}

void tst_DataGrid::filtersBlanks()
{
    QFETCH(QString, column);
    QFETCH(int, entry);
    QFETCH(QStringList, codes);
    // Opened through the grid directly, without clicking the filter button.
    m_grid->showFilterPopup(m_grid->columnOf(column));
    GridFilterPopup* popup = m_grid->filterPopup();
    QListWidget* list = popup->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(popup->entryItem(GridFilterPopup::Entry(entry))).center());
    QCOMPARE(visibleCodes(), codes);
}

void tst_DataGrid::filtersByCustomCondition_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<GridFilterOperator>("firstOp");
    QTest::addColumn<QString>("firstOperand");
    // Stays -1 when the second condition is unused, since an operator enum cannot hold "none".
    QTest::addColumn<int>("secondOp");   // -1: none
    QTest::addColumn<QString>("secondOperand");
    QTest::addColumn<bool>("joinWithOr");
    QTest::addColumn<QStringList>("codes");

    using Op = GridFilterOperator;
    // Qty above 6 keeps 7 (C3), 10 (C1) and 12 (C4).
    QTest::newRow("number greater") << "Qty" << Op::Greater << "6" << -1 << "" << false
                                    << QStringList{"C3", "C1", "C4"};
    // From 5 up to but not including 10 keeps C3 (7), C2 (5) and C5 (5), and drops C1 (10).
    QTest::newRow("number range with and") << "Qty" << Op::GreaterEqual << "5" << int(Op::Less) << "10" << false
                                           << QStringList{"C3", "C2", "C5"};
    // "%a%" matches Washer, Anchor and Clamp. Anchor's capital A counts because Like ignores case.
    QTest::newRow("like ignores case") << "Name" << Op::Like << "%a%" << -1 << "" << false
                                       << QStringList{"C3", "C4", "C5"};
    // "_" stands for exactly one character, so only Nut matches.
    QTest::newRow("like single character") << "Name" << Op::Like << "N_t" << -1 << "" << false << QStringList{"C2"};
    // Joined with OR: bolt begins with B once case is ignored, and Washer ends with "er".
    QTest::newRow("begins or ends with") << "Name" << Op::BeginsWith << "B" << int(Op::EndsWith) << "er" << true
                                         << QStringList{"C3", "C1"};
    QTest::newRow("contains") << "Name" << Op::Contains << "AMP" << -1 << "" << false << QStringList{"C5"};
    // bolt and Anchor contain "o", so Washer, Nut and Clamp are left.
    QTest::newRow("does not contain") << "Name" << Op::DoesNotContain << "o" << -1 << "" << false
                                      << QStringList{"C3", "C2", "C5"};
    // Before February 1st keeps C1 and C5. C4 has no stamp, and a blank does not count as earlier.
    QTest::newRow("date before, blanks excluded") << "Stamp" << Op::Less << "2024-02-01" << -1 << "" << false
                                                  << QStringList{"C1", "C5"};
    // "active" matches Active regardless of case, and the blank status of C2 still counts as not
    // equal.
    QTest::newRow("not equal keeps blanks") << "Status" << Op::NotEqual << "active" << -1 << "" << false
                                            << QStringList{"C1", "C2", "C5"};
    QTest::newRow("is blank") << "Status" << Op::IsBlank << "" << -1 << "" << false << QStringList{"C2"};
}

void tst_DataGrid::filtersByCustomCondition()
{
    QFETCH(QString, column);
    QFETCH(GridFilterOperator, firstOp);
    QFETCH(QString, firstOperand);
    QFETCH(int, secondOp);
    QFETCH(QString, secondOperand);
    QFETCH(bool, joinWithOr);
    QFETCH(QStringList, codes);

    // Fills in and accepts the filter dialog when the prompter runs it. Any other dialog is
    // rejected.
    m_prompter->onExec = [&](QDialog& dialog) {
        auto* filter = qobject_cast<GridFilterDialog*>(&dialog);
        if (!filter) {
            return int(QDialog::Rejected);
        }
        // selectOperator picks the operator's entry in the operator combo.
        GridFilterDialog::selectOperator(filter->firstOperator(), firstOp);
        filter->firstValue()->setEditText(firstOperand);
        if (secondOp >= 0) {
            GridFilterDialog::selectOperator(filter->secondOperator(), GridFilterOperator(secondOp));
            filter->secondValue()->setEditText(secondOperand);
        }
        (joinWithOr ? filter->orButton() : filter->andButton())->setChecked(true);
        filter->accept();
        // accept() has set the result, and it is passed back as the dialog's outcome.
        return filter->result();
    };
    // Through the drop-down's "(Custom...)" entry, as the user gets there.
    m_grid->showFilterPopup(m_grid->columnOf(column));
    GridFilterPopup* popup = m_grid->filterPopup();
    QListWidget* list = popup->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(popup->entryItem(GridFilterPopup::Entry::Custom)).center());
    // The filter can be applied after the click returns, so the check retries.
    QTRY_COMPARE(visibleCodes(), codes);
    // No message was shown, so every operand was taken as valid for its column.
    QVERIFY(m_prompter->messages.isEmpty());
}

void tst_DataGrid::refusesCustomOperandOfWrongType()
{
    bool acceptedFirst = true;
    m_prompter->onExec = [&](QDialog& dialog) {
        // This test opens only the filter dialog, so the cast is not checked.
        auto& filter = static_cast<GridFilterDialog&>(dialog);
        GridFilterDialog::selectOperator(filter.firstOperator(), GridFilterOperator::Greater);
        filter.firstValue()->setEditText(QStringLiteral("many"));
        filter.accept();
        // "many" is no number for Qty, so accept() leaves the dialog open, which is seen here as a
        // result other than Accepted.
        acceptedFirst = filter.result() == QDialog::Accepted;
        // The second try with a valid number is accepted and becomes the filter.
        filter.firstValue()->setEditText(QStringLiteral("6"));
        filter.accept();
        return filter.result();
    };
    m_grid->editCustomFilter(m_grid->columnOf(u"Qty"));
    QVERIFY(!acceptedFirst);
    // The one refusal is reported once, through the prompter.
    QCOMPARE(m_prompter->messages, QStringList{QStringLiteral("Invalid value")});
    // Qty above 6 keeps C3, C1 and C4.
    QCOMPARE(visibleCodes(), (QStringList{"C3", "C1", "C4"}));
}

void tst_DataGrid::groupsNestedAndKeepsOpenGroups()
{
    GridViewModel* view = m_grid->viewModel();
    const int status = m_grid->columnOf(u"Status");
    const int qty = m_grid->columnOf(u"Qty");
    QCOMPARE(m_grid->groupByBox()->chips().size(), 0);

    // Dropping a header column's drag data onto the group-by box groups by that column.
    dropOn(m_grid->groupByBox(), m_grid->header()->createColumnMimeData(status));
    QCOMPARE(m_grid->groupedColumns(), QList<int>{status});
    // Three groups: blank (C2), then Active and Pending.
    QCOMPARE(view->rowCount(), 3);
    // The blank group shows the caption with nothing after the separator.
    QCOMPARE(view->index(0, 0).data().toString(), QStringLiteral("Status : "));
    QCOMPARE(view->index(1, 0).data().toString(), QStringLiteral("Status : Active"));
    QCOMPARE(view->index(2, 0).data().toString(), QStringLiteral("Status : Pending"));

    // A second level, dropped after the first chip.
    dropOn(m_grid->groupByBox(), m_grid->header()->createColumnMimeData(qty));
    QCOMPARE(m_grid->groupedColumns(), (QList<int>{status, qty}));
    const QModelIndex pending = view->index(2, 0);
    // Pending holds C1 (Qty 10) and C5 (Qty 5), which gives two Qty groups.
    QCOMPARE(view->rowCount(pending), 2);
    QCOMPARE(view->index(0, 0, pending).data().toString(), QStringLiteral("Quantity : 5"));
    QCOMPARE(view->index(1, 0, pending).data().toString(), QStringLiteral("Quantity : 10"));
    QCOMPARE(view->groupRowCount(pending), 2);
    const QModelIndex pendingFive = view->index(0, 0, pending);
    // Inside Pending / 5 the only data row is C5.
    QCOMPARE(m_model->value(view->sourceRow(view->index(0, 0, pendingFive)), u"Code").toString(), QStringLiteral("C5"));

    // Groups start closed; a double-click opens one, and it stays open through a re-sort.
    GridTreeView* tree = m_grid->view();
    m_grid->collapseAll();
    QVERIFY(!tree->isExpanded(pending));
    // A double-click on a group row toggles it open or closed.
    doubleClick(tree->viewport(), tree->visualRect(pending).center());
    QVERIFY(tree->isExpanded(view->index(2, 0)));
    // Re-sorting rebuilds the groups, and the open Pending group must survive that.
    m_grid->sortByColumn(m_grid->columnOf(u"Name"), Qt::DescendingOrder);
    QVERIFY(tree->isExpanded(view->index(2, 0)));
    QVERIFY(!tree->isExpanded(view->index(0, 0)));
    // The group holding the current row opens to show it (C3 is current, status Active).
    QVERIFY(tree->isExpanded(view->index(1, 0)));
    // A second double-click closes the group again.
    doubleClick(tree->viewport(), tree->visualRect(view->index(2, 0)).center());
    QVERIFY(!tree->isExpanded(view->index(2, 0)));

    // A chip dragged back onto the header ungroups its column.
    const std::unique_ptr<QMimeData> chip(m_grid->groupByBox()->createChipMimeData(status));
    // The header takes back a chip dragged from the group-by box, and that column is ungrouped.
    QVERIFY(m_grid->header()->takeBackChip(chip.get()));
    QCOMPARE(m_grid->groupedColumns(), QList<int>{qty});
    QCOMPARE(view->rowCount(), 4);   // 5, 7, 10, 12

    // Grouping switched off takes the groups away and ignores drops.
    m_grid->setGroupingEnabled(false);
    QVERIFY(m_grid->groupedColumns().isEmpty());
    dropOn(m_grid->groupByBox(), m_grid->header()->createColumnMimeData(status));
    QVERIFY(m_grid->groupedColumns().isEmpty());
    // Without groups the view shows the five data rows flat.
    QCOMPARE(view->rowCount(), 5);
}

void tst_DataGrid::expandAllOpensEveryGroupAndKeepsThemOpen()
{
    GridViewModel* view = m_grid->viewModel();
    GridTreeView* tree = m_grid->view();
    // Each groupByColumn call without a position adds a level after the existing ones: Status,
    // then Qty.
    m_grid->groupByColumn(m_grid->columnOf(u"Status"));
    m_grid->groupByColumn(m_grid->columnOf(u"Qty"));
    const auto openGroups = [&] {
        int open = 0;
        for (const QModelIndex& group : groupRows()) {
            open += tree->isExpanded(group) ? 1 : 0;
        }
        return open;
    };
    // (blank): 5; Active: 7, 12; Pending: 5, 10.
    QCOMPARE(groupRows().size(), 8);

    m_grid->expandAll();
    QCOMPARE(openGroups(), 8);
    // A valid visual rect means the row is really laid out in the tree, not only marked as
    // expanded.
    for (const int row : m_grid->visibleSourceRows()) {   // every data row is laid out
        QVERIFY2(tree->visualRect(view->indexOfSourceRow(row)).isValid(), qPrintable(QString::number(row)));
    }
    m_grid->sortByColumn(m_grid->columnOf(u"Name"), Qt::DescendingOrder);
    QCOMPARE(openGroups(), 8);
    // Grouped the other way round and back: the same groups are open again.
    m_grid->groupByColumn(m_grid->columnOf(u"Qty"), 0);
    m_grid->groupByColumn(m_grid->columnOf(u"Status"), 0);
    QCOMPARE(openGroups(), 8);

    // Closed again, only the groups holding the current row (C3: Active, 7) open on a re-sort.
    m_grid->collapseAll();
    QCOMPARE(openGroups(), 0);
    m_grid->sortByColumn(m_grid->columnOf(u"Name"), Qt::AscendingOrder);
    // Two groups open: Active and the 7 group under it, which hold the current row C3.
    QCOMPARE(openGroups(), 2);
    // Source row 0 is C3, and its own group is one of the two that opened.
    QVERIFY(tree->isExpanded(view->indexOfSourceRow(0).parent()));
}

void tst_DataGrid::viewModelStaysConsistent()
{
    GridViewModel* view = m_grid->viewModel();
    // The tester checks the view model's consistency on every change it emits and fails the test
    // through QtTest.
    QAbstractItemModelTester tester(view, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto checkMapping = [&] {
        for (const int row : m_grid->visibleSourceRows()) {
            // The index in column 2, so the test also checks cells that are not in the first
            // column.
            const QModelIndex index = view->indexOfSourceRow(row, 2);
            QCOMPARE(view->sourceRow(index), row);
            QCOMPARE(view->index(index.row(), 2, index.parent()), index);
            // The cell shows the source value, which proves the row mapping is right.
            QCOMPARE(index.data().toString(), m_model->valueAt(row, 2).toString());
        }
        for (const QModelIndex& group : groupRows()) {
            // Group rows map to no source row.
            QCOMPARE(view->sourceRow(group), -1);
            QCOMPARE(view->index(group.row(), 0, group.parent()), group);
        }
    };
    const int status = m_grid->columnOf(u"Status");
    const int qty = m_grid->columnOf(u"Qty");
    m_grid->groupByColumn(status);
    checkMapping();
    m_grid->groupByColumn(qty);
    m_grid->expandAll();
    checkMapping();
    m_grid->sortByColumn(m_grid->columnOf(u"Name"), Qt::DescendingOrder);
    // Grouped, sorted and filtered at once. The nonBlanks filter drops C2.
    m_grid->setColumnFilter(status, GridColumnFilter::nonBlanks());
    checkMapping();
    // C5 becomes current before a level is removed, so the mapping check runs with a current row
    // inside the groups.
    QVERIFY(m_model->setCurrentRow(4));
    m_grid->ungroupColumn(status);
    checkMapping();
    m_grid->clearFilters();
    m_grid->ungroupColumn(qty);
    checkMapping();
    // Back to five flat rows once the filters and groups are gone.
    QCOMPARE(view->rowCount(), 5);
}

void tst_DataGrid::columnCaptionsProperty_data()
{
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("all columns") << QStringList{"Kode", "Navn", "Antal", "Dato", "Tilstand"}
                                 << QStringList{"Kode", "Navn", "Antal", "Dato", "Tilstand"};
    // Titles are applied from the first column on. Columns without a title keep their captions.
    QTest::newRow("fewer titles change the first columns only")
        << QStringList{"Kode", "Navn"} << QStringList{"Kode", "Navn", "Quantity", "Date", "Status"};
    // Titles past the fifth column are ignored.
    QTest::newRow("extra titles are ignored") << QStringList{"A", "B", "C", "D", "E", "F"}
                                              << QStringList{"A", "B", "C", "D", "E"};
}

void tst_DataGrid::columnCaptionsProperty()
{
    QFETCH(QStringList, written);
    QFETCH(QStringList, shown);
    const char* property = FormTranslator::columnCaptionsProperty;
    // An untitled column shows its field name.
    QCOMPARE(m_grid->property(property).toStringList(), (QStringList{"Code", "Name", "Quantity", "Date", "Status"}));
    const int status = m_grid->columnOf(u"Status");
    // Grouping first means the chip and the group row captions must follow the new titles too.
    m_grid->groupByColumn(status);

    // QObject::setProperty returns true only for a declared property, so the property is part of
    // the grid's class.
    QVERIFY(m_grid->setProperty(property, written));
    QCOMPARE(m_grid->property(property).toStringList(), shown);
    QStringList header;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        header.append(m_grid->viewModel()->headerData(column, Qt::Horizontal).toString());
    }
    QCOMPARE(header, shown);
    // Status is the only chip, and it shows the new caption for its column.
    QCOMPARE(m_grid->groupByBox()->chips().first().caption, shown.at(status));
    // Row 1 is the Active group, since the blank group comes first.
    QCOMPARE(m_grid->viewModel()->index(1, 0).data().toString(), shown.at(status) + QStringLiteral(" : Active"));
}

void tst_DataGrid::translatorTakesTheGridAsOneComponent()
{
    QWidget window;
    window.setObjectName(QStringLiteral("ItemForm"));
    auto* grid = new DataGrid(&window);
    grid->setObjectName(QStringLiteral("ItemGrid"));
    grid->setModel(m_model.get());
    // Editing and the new-row line are switched on, so the grid has all its inner widgets when it
    // is translated.
    grid->setEditingEnabled(true);
    grid->setNewRowLineVisible(true);
    LanguageFile file;
    // The file gives a title for column 1 only.
    file.parse(QStringLiteral("[TItemForm]\nItemGrid_ColumnsCaption[1]=Benennung\n"));

    FormTranslator(QStringLiteral("TItemForm")).translate(window, file);
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Benennung"));
    // The translator writes columns that have no entry back into the file, with their current
    // captions.
    QCOMPARE(file.value(QStringLiteral("TItemForm"), QStringLiteral("ItemGrid_ColumnsCaption[4]")).value_or(QString()),
             QStringLiteral("Status"));
    // The grid's inner views, buttons and boxes are no components of the window.
    for (const QString& key : file.keys(QStringLiteral("TItemForm"))) {
        // Only the window's own components and the grid's caption entries may show up as keys.
        QVERIFY2(key.startsWith(QLatin1String("ItemForm_")) || key.startsWith(QLatin1String("ItemGrid_ColumnsCaption[")),
                 qPrintable(key));
    }
    // Five ItemGrid_ keys, one caption for each column.
    QCOMPARE(file.keys(QStringLiteral("TItemForm")).filter(QStringLiteral("ItemGrid_")).size(), 5);
}

void tst_DataGrid::removedColumnComesBack_data()
{
    QTest::addColumn<bool>("dragged");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("double-clicked: back in its place") << false
                                                       << QStringList{"Code", "Name", "Quantity", "Date", "Status"};
    // A drop on the left half of a section puts the column before it.
    QTest::newRow("dragged onto the left half of Code: first")
        << true << QStringList{"Name", "Code", "Quantity", "Date", "Status"};
}

void tst_DataGrid::removedColumnComesBack()
{
    QFETCH(bool, dragged);
    QFETCH(QStringList, shown);
    const int name = m_grid->columnOf(u"Name");
    // The menu entry hides the column and leaves its place free for later.
    QVERIFY(chooseFromHeaderMenu(name, QStringLiteral("Remove This Column")).enabled);
    QCOMPARE(shownCaptions(), (QStringList{"Code", "Quantity", "Date", "Status"}));

    // Opening the chooser from any column's header menu works, here from Qty's.
    GridFieldChooser* chooser = openFieldChooser(m_grid->columnOf(u"Qty"));
    QVERIFY(chooser);
    QVERIFY(QTest::qWaitForWindowExposed(chooser));
    // The chooser is a window of its own, not a widget inside the grid.
    QVERIFY(chooser->isWindow());
    QCOMPARE(chooser->windowTitle(), QStringLiteral("Customization"));
    QCOMPARE(chooser->pages()->tabText(0), QStringLiteral("Columns"));
    GridChooserColumnList* list = chooser->columnList();
    // Only the removed Name column is listed.
    QCOMPARE(list->count(), 1);
    QListWidgetItem* item = list->item(0);
    QCOMPARE(item->text(), QStringLiteral("Name"));

    if (dragged) {
        GridHeaderView* header = m_grid->header();
        const std::unique_ptr<QMimeData> mime(list->createColumnMimeData(item));
        // Three pixels into Code's section lands in its left half.
        const QPoint leftHalf(header->sectionViewportPosition(m_grid->columnOf(u"Code")) + 3, header->height() / 2);
        QVERIFY(header->takeBackHiddenColumn(mime.get(), leftHalf));
    } else {
        // A double-click puts the column back where it was before it was removed.
        doubleClick(list->viewport(), list->visualItemRect(item).center());
    }
    QCOMPARE(shownCaptions(), shown);
    // A column that is shown again leaves the list.
    QCOMPARE(list->count(), 0);
}

void tst_DataGrid::fieldChooserFollowsTheGrid()
{
    // Columns the program hides are offered too; the list follows removals
    // made while the chooser is open and shows the grid's texts.
    GridTexts::setProvider([](const QString& key) {
        // Keys missing from this table give an empty text.
        static const QHash<QString, QString> texts = {{"StrcxSGridFieldChooser", "Feldauswahl"},
                                                      {"StrscxGridCustomizationFormCaption", "Anpassen"},
                                                      {"StrscxGridCustomizationFormColumnsPageCaption", "Spalten"},
                                                      {"StrcxSGridRemoveColumn", "Spalte entfernen"}};
        return texts.value(key);
    });
    // Hidden by the program, not by the user, yet the chooser must still offer it.
    m_grid->setColumnVisible(m_grid->columnOf(u"Stamp"), false);
    // Once a provider is installed, the menu shows its text and the built-in English one is gone.
    QVERIFY(!chooseFromHeaderMenu(0, QStringLiteral("Field Chooser")).found);
    QVERIFY(chooseFromHeaderMenu(0, QStringLiteral("Feldauswahl")).enabled);
    auto* chooser = m_grid->findChild<GridFieldChooser*>();
    QVERIFY(chooser);
    QCOMPARE(chooser->windowTitle(), QStringLiteral("Anpassen"));
    QCOMPARE(chooser->pages()->tabText(0), QStringLiteral("Spalten"));
    GridChooserColumnList* list = chooser->columnList();
    QVERIFY(list->itemOfColumn(m_grid->columnOf(u"Stamp")));
    // Stamp is the only hidden column so far.
    QCOMPARE(list->count(), 1);

    QVERIFY(chooseFromHeaderMenu(m_grid->columnOf(u"Status"), QStringLiteral("Spalte entfernen")).enabled);
    // Removing a column while the chooser is open adds it to the list straight away.
    QCOMPARE(list->count(), 2);
    QVERIFY(list->itemOfColumn(m_grid->columnOf(u"Status")));
    // The list shows Status's field name, since that column has no caption.
    QCOMPARE(list->itemOfColumn(m_grid->columnOf(u"Status"))->text(), QStringLiteral("Status"));
}

void tst_DataGrid::restoresDefaultColumns()
{
    GridHeaderView* header = m_grid->header();
    const int code = m_grid->columnOf(u"Code");
    const int name = m_grid->columnOf(u"Name");
    const int qty = m_grid->columnOf(u"Qty");
    const int stamp = m_grid->columnOf(u"Stamp");
    // A width the program sets before the user changes anything counts as the column's default.
    m_grid->setColumnWidth(qty, 150);   // the screen's own width is the default
    QList<int> widths;
    // The widths before any user change, read by logical column, so they can be compared after the
    // restore.
    for (int column = 0; column < header->count(); ++column) {
        widths.append(header->sectionSize(column));
    }
    // Stamp is also hidden by the program, and the restore must bring it back too.
    m_grid->setColumnVisible(stamp, false);

    // The user removes Code and brings it back last, widens Name and removes Qty.
    QVERIFY(chooseFromHeaderMenu(code, QStringLiteral("Remove This Column")).enabled);
    const std::unique_ptr<QMimeData> mime(openFieldChooser(name)->columnList()->createColumnMimeData(
        m_grid->fieldChooser()->columnList()->itemOfColumn(code)));
    // Dropped at the header's right end, so Code comes back as the last column.
    QVERIFY(header->takeBackHiddenColumn(mime.get(), QPoint(header->length() - 2, header->height() / 2)));
    header->resizeSection(name, widths.at(name) + 90);
    QVERIFY(chooseFromHeaderMenu(qty, QStringLiteral("Remove This Column")).enabled);
    // Stamp is still hidden by the program, and Qty was removed by the user.
    QCOMPARE(shownCaptions(), (QStringList{"Name", "Status", "Code"}));

    QVERIFY(chooseFromHeaderMenu(name, QStringLiteral("Restore Default Columns")).enabled);
    // The restore shows every column, Stamp included, in the original order.
    QCOMPARE(shownCaptions(), (QStringList{"Code", "Name", "Quantity", "Date", "Status"}));
    for (int column = 0; column + 1 < header->count(); ++column) {   // the last section stretches
        QCOMPARE(header->sectionSize(column), widths.at(column));
    }
    // Qty goes back to the width the program set, not the screen's own default.
    QCOMPARE(header->sectionSize(qty), 150);
    // With every column shown, the chooser has nothing left to list.
    QCOMPARE(m_grid->fieldChooser()->columnList()->count(), 0);
}

void tst_DataGrid::lastColumnStays()
{
    for (const QString& field : {"Code", "Name", "Qty", "Stamp"}) {
        // Four of the five columns are removed one by one.
        QVERIFY(chooseFromHeaderMenu(m_grid->columnOf(field), QStringLiteral("Remove This Column")).enabled);
    }
    QCOMPARE(shownCaptions(), QStringList{"Status"});
    const MenuEntry remove = chooseFromHeaderMenu(m_grid->columnOf(u"Status"), QStringLiteral("Remove This Column"));
    QVERIFY(remove.found);
    // The entry is there but disabled for the last column, so the menu is closed with Escape and
    // the column stays.
    QVERIFY(!remove.enabled);
    QCOMPARE(shownCaptions(), QStringList{"Status"});
}

void tst_DataGrid::currentRowFollowsBothWays()
{
    m_grid->sortByColumn(m_grid->columnOf(u"Name"), Qt::AscendingOrder);   // C4 C1 C5 C2 C3
    GridTreeView* tree = m_grid->view();
    QSignalSpy moved(m_grid.get(), &DataGrid::currentRowChanged);
    // View row 2 is C5 in this order, which is source row 4.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(m_grid->viewModel()->index(2, 1)).center());
    QCOMPARE(m_model->currentRow(), 4);   // C5
    // The grid reports the change it passed on to the model.
    QVERIFY(!moved.isEmpty());

    // Moving the model's current row moves the tree's current index and selection to view row 4,
    // where C3 is shown.
    QVERIFY(m_model->setCurrentRow(0));   // C3, shown last
    QCOMPARE(m_grid->viewModel()->sourceRow(tree->currentIndex()), 0);
    QCOMPARE(tree->currentIndex().row(), 4);
    QVERIFY(tree->selectionModel()->isRowSelected(4, {}));
}

void tst_DataGrid::doubleClickReportsSourceRow()
{
    // Qty 12 on C4, source row 3, puts it at the top.
    m_grid->sortByColumn(m_grid->columnOf(u"Qty"), Qt::DescendingOrder);   // C4 first
    QSignalSpy spy(m_grid.get(), &DataGrid::rowDoubleClicked);
    GridTreeView* tree = m_grid->view();
    // Double-clicks view row 0.
    doubleClick(tree->viewport(), tree->visualRect(m_grid->viewModel()->index(0, 0)).center());
    QCOMPARE(spy.count(), 1);
    // The signal carries the source row, 3, and not the view row, 0.
    QCOMPARE(spy.at(0).at(0).toInt(), 3);
}

void tst_DataGrid::usesInstalledGridTexts()
{
    m_grid->showFilterPopup(0);
    // Without a provider, the built-in English text is used.
    QCOMPARE(m_grid->filterPopup()->entryItem(GridFilterPopup::Entry::All)->text(), QStringLiteral("(All)"));
    // Closed so the next popup is built again with the provider's texts.
    m_grid->filterPopup()->close();
    // An installed provider wins, even with an empty text.
    GridTexts::setProvider([](const QString& key) {
        // Every other key gives an empty text.
        return key == QLatin1String("StrcxSFilterBoxAllCaption") ? QStringLiteral("Tümü") : QString();
    });
    m_grid->showFilterPopup(0);
    QCOMPARE(m_grid->filterPopup()->entryItem(GridFilterPopup::Entry::All)->text(), QStringLiteral("Tümü"));
    // An empty text from the provider is used as it is, with no fallback to the built-in one.
    QCOMPARE(m_grid->filterPopup()->entryItem(GridFilterPopup::Entry::Blanks)->text(), QString());
}

// Creates the application and runs every private slot as a test.
QTEST_MAIN(tst_DataGrid)
#include "tst_DataGrid.moc"
