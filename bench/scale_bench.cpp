// The program on a factory-size database: login to main window, memory after
// every screen and every lookup dialog was opened once, each lookup dialog's
// first rows, drop-down completions on the part table, and record moves on
// every record screen.
//
//   scale_bench --dir DIR [--moves N]
//
// DIR is a program-files folder made by `torvel-setup demo --dir DIR --scale N`
// (SQLite, or PostgreSQL with --driver QPSQL); the bench reads its aliases and
// settings like the program does and logs in as Admin. Runs offscreen.

#include "access/LoginSession.h"
#include "app/MainForm.h"
#include "app/StartUp.h"
#include "data/LookupTables.h"
#include "data/NameCache.h"
#include "data/ProductionDataModule.h"
#include "dataset/DatabaseError.h"
#include "lookups/LookupCalls.h"
#include "texts/MessageTable.h"
#include "texts/ProductionMessages.h"
#include "widgets/DatasetActions.h"
#include "widgets/GridLookupColumn.h"
#include "widgets/Prompter.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

using namespace torvel;

namespace {
QTextStream out(stdout);

// Reads the VmRSS line of /proc/self/status, which is given in kB, and divides by 1024 with
// integer division: "VmRSS:   153600 kB" is cut down to "153600" and gives 150 MB. Returns -1
// where the file cannot be opened or has no such line, so on a system without /proc every memory
// figure prints as -1.
long residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong() / 1024;
        }
    }
    return -1;
}

// Nanoseconds from QElapsedTimer to milliseconds with a fraction: 2500000 becomes 2.5.
double ms(qint64 nanoseconds) { return nanoseconds / 1.0e6; }

// Pads the label to 44 characters, left-aligned, then resets the field width to 0 so the figure
// prints at its own length and all figures start in one column.
void line(const QString& what, const QString& figure)
{
    out << qSetFieldWidth(44) << Qt::left << what << qSetFieldWidth(0) << figure << Qt::endl;
}

// Runs two passes of the event loop so that events queued while the first pass ran still get
// handled before a timer is read.
void processEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Answers every dialog by showing it, letting it paint, and closing it; the
// time from the step's start to the painted dialog is its "first rows".
class BenchPrompter : public Prompter {
public:
    // Makes itself the prompter for as long as it lives and removes itself on destruction;
    // runBench creates it before anything else, so every prompt below is answered here.
    BenchPrompter() { Prompter::install(this); }
    ~BenchPrompter() override { Prompter::install(nullptr); }

    void message(const QString& text, Icon, const QString&) override { out << "message: " << text << Qt::endl; }
    // Every confirmation is answered no and every question Cancel, so nothing waits for a person
    // in the offscreen run.
    bool confirm(const QString&, const QString&) override { return false; }
    QMessageBox::StandardButton ask(const QString&, QMessageBox::StandardButtons, QMessageBox::StandardButton,
                                    const QString&) override
    {
        return QMessageBox::Cancel;
    }
    // Shows the dialog, lets it paint, then records its title with the time since `started`;
    // runBench restarts that timer right before each lookup call or List action, so the figure
    // runs from the call to the painted dialog. Returning Rejected answers the dialog as if it had
    // been cancelled.
    int exec(QDialog& dialog) override
    {
        dialog.show();
        processEvents();
        shown.push_back({dialog.windowTitle(), started.nsecsElapsed()});
        dialog.hide();
        return QDialog::Rejected;
    }
    void error(const DatabaseError& error) override { out << "error: " << error.userText() << Qt::endl; }

    struct Shown {
        QString title;
        qint64 nanoseconds;
    };
    // Restarted by runBench before each call; exec only reads it.
    QElapsedTimer started;
    // One entry per dialog shown, in order; runBench compares the size before and after a call to
    // tell whether that call showed a dialog, and then reads back().
    std::vector<Shown> shown;
};

// A label for the report and the call that opens one lookup dialog.
struct LookupCall {
    const char* name;
    std::function<void(QWidget*, ProductionDataModule&)> call;
};

// Sixteen lookup routines, built once; each is called with the main window as parent and the
// loaded data module, and the report lists them in this order.
const std::vector<LookupCall>& lookupCalls()
{
    static const std::vector<LookupCall> calls = {
        {"Part/Product", [](QWidget* w, ProductionDataModule& m) { Lookups::partLookup(w, m); }},
        {"Equipment", [](QWidget* w, ProductionDataModule& m) { Lookups::equipmentLookup(w, m); }},
        {"Employee", [](QWidget* w, ProductionDataModule& m) { Lookups::employeeLookup(w, m); }},
        {"Work center", [](QWidget* w, ProductionDataModule& m) { Lookups::workCenterLookup(w, m); }},
        {"Department", [](QWidget* w, ProductionDataModule& m) { Lookups::departmentLookup(w, m); }},
        {"Breakdown code", [](QWidget* w, ProductionDataModule& m) { Lookups::breakdownCodeLookup(w, m); }},
        {"Operation", [](QWidget* w, ProductionDataModule& m) { Lookups::operationLookup(w, m); }},
        {"Routing plan", [](QWidget* w, ProductionDataModule& m) { Lookups::routingPlanLookup(w, m); }},
        {"BOM", [](QWidget* w, ProductionDataModule& m) { Lookups::bomLookup(w, m); }},
        {"Defect", [](QWidget* w, ProductionDataModule& m) { Lookups::defectLookup(w, m); }},
        {"Resource group", [](QWidget* w, ProductionDataModule& m) { Lookups::resourceGroupLookup(w, m); }},
        {"Work order type", [](QWidget* w, ProductionDataModule& m) { Lookups::workOrderTypeLookup(w, m); }},
        {"Feedback type", [](QWidget* w, ProductionDataModule& m) { Lookups::feedbackTypeLookup(w, m); }},
        {"BOM type", [](QWidget* w, ProductionDataModule& m) { Lookups::bomTypeLookup(w, m); }},
        {"Routing plan type", [](QWidget* w, ProductionDataModule& m) { Lookups::routingPlanTypeLookup(w, m); }},
        {"Operation type", [](QWidget* w, ProductionDataModule& m) { Lookups::operationTypeLookup(w, m); }},
    };
    return calls;
}

// Every tab of every panel, made current in turn.
void openEveryScreen(TMainForm& window)
{
    // The panels are the tabs of an outer QTabWidget; a panel whose widget is itself a QTabWidget
    // has each of its pages made current in turn, and a panel with any other widget counts as a
    // single screen.
    QTabWidget* panels = window.panels();
    for (int panel = 0; panel < panels->count(); ++panel) {
        panels->setCurrentIndex(panel);
        processEvents();
        auto* pages = qobject_cast<QTabWidget*>(panels->widget(panel));
        for (int page = 0; pages && page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            processEvents();
        }
    }
}

// Brings the screen that holds `widget` to the front, panel and tab.
void showScreenOf(TMainForm& window, QWidget* widget)
{
    // Walks from the widget up to the window. A QTabWidget keeps its pages inside an inner stack,
    // so a page's grandparent is the tab widget; indexOf confirms that w is one of its pages and
    // not some other grandchild.
    std::vector<std::pair<QTabWidget*, QWidget*>> path;
    for (QWidget* w = widget; w && w != &window; w = w->parentWidget()) {
        QWidget* parent = w->parentWidget();
        QWidget* grand = parent ? parent->parentWidget() : nullptr;
        if (auto* tabs = qobject_cast<QTabWidget*>(grand); tabs && tabs->indexOf(w) >= 0) {
            path.emplace_back(tabs, w);
        }
    }
    // The walk finds the innermost tabs first; reversing makes the outer panel current before the
    // tab inside it. For a widget on page P of tabs T, which sit on panel Q of the main tabs M,
    // the walk yields (T, P), (M, Q), and the tabs are set in the order M, then T.
    std::reverse(path.begin(), path.end());
    for (auto& [tabs, page] : path) {
        tabs->setCurrentWidget(page);
    }
    processEvents();
}

// Times are kept in nanoseconds; slowestMove is the caption of the move that took longest.
struct MoveFigures {
    QString set;
    int moves = 0;
    qint64 slowest = 0;
    QString slowestMove;
    qint64 total = 0;
};

// Moves in a fixed order: Last, First, count times Next, count times Prior, Last, count times
// Prior. That makes 3 x count + 3 moves, which is 63 with the default of 20. Each time covers the
// trigger and one pass of the event loop, so the repaint the move asks for is included.
MoveFigures timeMoves(TMainForm& window, DatasetActions& actions, int count)
{
    MoveFigures figures;
    figures.set = actions.setName();
    // The actions' parent is taken as the screen; when it is not a widget, the central widget is
    // shown instead.
    auto* screen = qobject_cast<QWidget*>(actions.parent());
    showScreenOf(window, screen ? screen : window.centralWidget());
    const auto move = [&](DatasetActions::Kind kind) {
        QElapsedTimer timer;
        timer.start();
        actions.action(kind)->trigger();
        QCoreApplication::processEvents();
        const qint64 took = timer.nsecsElapsed();
        // Strictly greater, so among equal times the earliest move stays the slowest.
        if (took > figures.slowest) {
            figures.slowest = took;
            figures.slowestMove = DatasetActions::caption(kind);
        }
        figures.total += took;
        ++figures.moves;
    };
    move(DatasetActions::Kind::Last);
    move(DatasetActions::Kind::First);
    for (int i = 0; i < count; ++i) {
        move(DatasetActions::Kind::Next);
    }
    for (int i = 0; i < count; ++i) {
        move(DatasetActions::Kind::Prior);
    }
    move(DatasetActions::Kind::Last);
    for (int i = 0; i < count; ++i) {
        move(DatasetActions::Kind::Prior);
    }
    return figures;
}

int runBench(int moves)
{
    BenchPrompter prompter;
    // Read before the data module exists, so the later figures show what loading and the screens
    // added.
    const long before = residentMb();

    // --- login to main window ---
    QElapsedTimer start;
    start.start();
    ProductionDataModule module;
    module.load();
    // opened, built and shown are read from one running timer, so each figure includes the steps
    // before it.
    const qint64 opened = start.nsecsElapsed();
    // Logs in as Admin without a login dialog, with the same value given in all four places.
    const LoginSession session(QStringLiteral("Admin"), {},
                               {QStringLiteral("Insert/Delete"), QStringLiteral("Insert/Delete"),
                                QStringLiteral("Insert/Delete"), QStringLiteral("Insert/Delete")});
    MessageTable messages = productionMessages();
    // Runs before TMainForm is constructed, and its time counts toward "built".
    StartUp::bindSubsystems(module, session, messages);
    TMainForm window(module, session, messages);
    const qint64 built = start.nsecsElapsed();
    window.show();
    processEvents();
    const qint64 shown = start.nsecsElapsed();
    line(QStringLiteral("data module open"), QStringLiteral("%1 ms").arg(ms(opened), 0, 'f', 1));
    line(QStringLiteral("login -> main window built"), QStringLiteral("%1 ms").arg(ms(built), 0, 'f', 1));
    line(QStringLiteral("login -> main window shown"), QStringLiteral("%1 ms").arg(ms(shown), 0, 'f', 1));
    line(QStringLiteral("resident memory after login"), QStringLiteral("%1 MB (%2 MB before)").arg(residentMb()).arg(before));
    // Goes through every lookup table by number. keyedNames gives null for a table with no name
    // cache, and only tables that have one are reported, with the rows cached and the reads made
    // by key so far.
    for (int i = 0; i < LookupTableCount; ++i) {
        const auto table = static_cast<LookupTable>(i);
        if (const NameCache* names = module.lookups().keyedNames(table)) {
            line(QStringLiteral("  read by key: ") + module.lookups()[table].objectName(),
                 QStringLiteral("%1 rows cached, %2 keyed reads").arg(names->size()).arg(names->keyedReads()));
        }
    }

    // --- every screen ---
    QElapsedTimer screens;
    screens.start();
    openEveryScreen(window);
    line(QStringLiteral("every screen shown once"), QStringLiteral("%1 ms").arg(ms(screens.nsecsElapsed()), 0, 'f', 1));
    line(QStringLiteral("resident memory after every screen"), QStringLiteral("%1 MB").arg(residentMb()));

    // --- drop-down completion on the part table ---
    out << Qt::endl << "drop-down completion on the part table:" << Qt::endl;
    // Builds the completion items of the part table from its StockCode and InventoryName columns.
    // When completes() is false a note says the table is held whole, and the fragments below are
    // still timed.
    const GridLookupItems parts = GridLookupColumn::fromCursor(module.lookups()[LookupTable::Part],
                                                               QStringLiteral("StockCode"),
                                                               QStringLiteral("InventoryName"));
    if (!parts.completes()) {
        line(QStringLiteral("  (the part table is held whole)"), {});
    }
    // Each fragment is timed on its own, from the matching() call to its return; no painting is
    // part of these figures.
    for (const QString& fragment : {QStringLiteral("bear"), QStringLiteral("FG-"), QStringLiteral("1234"),
                                    QStringLiteral("ring 6"), QStringLiteral("qqq"), QStringLiteral("RM-"),
                                    QStringLiteral("be")}) {
        QElapsedTimer timer;
        timer.start();
        const QList<GridLookupItem> found = parts.matching(fragment);
        line(QStringLiteral("  \"%1\"").arg(fragment),
             QStringLiteral("%1 ms, %2 matches").arg(ms(timer.nsecsElapsed()), 0, 'f', 1).arg(found.size()));
    }

    // --- record moves on every record screen ---
    out << Qt::endl << "record moves (action and repaint), slowest and mean:" << Qt::endl;
    // Every DatasetActions in the window that has a Next action counts as a record screen; those
    // without one are skipped.
    for (DatasetActions* actions : window.findChildren<DatasetActions*>()) {
        if (!actions->action(DatasetActions::Kind::Next)) {
            continue;
        }
        const MoveFigures figures = timeMoves(window, *actions, moves);
        // QString::arg fills the lowest-numbered marker first, so the four values go to %1
        // slowest, %2 mean, %3 moves and %4 the caption, whatever order the markers take in the
        // text; std::max keeps the mean from dividing by zero.
        line(QStringLiteral("  ") + figures.set,
             QStringLiteral("slowest %1 ms (%4), mean %2 ms over %3 moves")
                 .arg(ms(figures.slowest), 0, 'f', 2)
                 .arg(ms(figures.total) / std::max(1, figures.moves), 0, 'f', 2)
                 .arg(figures.moves)
                 .arg(figures.slowestMove));
    }
    // --- every lookup dialog: its "?" routine, and each record screen's List ---
    out << Qt::endl << "lookup dialogs (call to painted dialog):" << Qt::endl;
    // For each lookup the timer is restarted and the count of shown dialogs noted. A DatabaseError
    // is printed and the next lookup still runs, and a call that showed no dialog is reported as
    // "(not shown)".
    for (const LookupCall& call : lookupCalls()) {
        prompter.started.start();
        const size_t before = prompter.shown.size();
        try {
            call.call(&window, module);
        } catch (const DatabaseError& error) {
            out << "error: " << error.userText() << Qt::endl;
        }
        line(QStringLiteral("  ") + QString::fromLatin1(call.name),
             prompter.shown.size() > before
                 ? QStringLiteral("%1 ms").arg(ms(prompter.shown.back().nanoseconds), 0, 'f', 1)
                 : QStringLiteral("(not shown)"));
    }
    // Every enabled QAction in the window whose object name ends in "List" is triggered in turn;
    // only those that showed a dialog get a line, with the dialog's title after the action's name.
    for (QAction* list : window.findChildren<QAction*>()) {
        if (!list->objectName().endsWith(QStringLiteral("List")) || !list->isEnabled()) {
            continue;
        }
        prompter.started.start();
        const size_t before = prompter.shown.size();
        list->trigger();
        if (prompter.shown.size() > before) {
            line(QStringLiteral("  ") + list->objectName() + QStringLiteral(": ") + prompter.shown.back().title,
                 QStringLiteral("%1 ms").arg(ms(prompter.shown.back().nanoseconds), 0, 'f', 1));
        }
    }
    processEvents();
    line(QStringLiteral("resident memory after screens and dialogs"), QStringLiteral("%1 MB").arg(residentMb()));

    // The run returns 0 once it gets here, even when error lines were printed above; only a
    // DatabaseError that escapes runBench gives exit code 1.
    line(QStringLiteral("resident memory at the end"), QStringLiteral("%1 MB").arg(residentMb()));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // The platform is set to offscreen unless the caller chose one, and the web engine sandbox is
    // turned off; both are set before QApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("dir"), QStringLiteral("Program-files folder of a demo (torvel-setup demo)."),
                      QStringLiteral("dir")});
    parser.addOption({QStringLiteral("moves"), QStringLiteral("Next and Prior moves per screen."),
                      QStringLiteral("moves"), QStringLiteral("20")});
    parser.process(app);
    if (!parser.isSet(QStringLiteral("dir"))) {
        // showHelp prints the help and ends the process with code 1, so runBench never runs
        // without a folder.
        parser.showHelp(1);
    }
    // The folder reaches the program through TORVEL_PROGRAM_FILES, set before runBench loads
    // anything.
    qputenv("TORVEL_PROGRAM_FILES", parser.value(QStringLiteral("dir")).toLocal8Bit());
    try {
        // A --moves value that is not a number reads as 0, and like 0 or a negative count it is
        // raised to 1.
        return runBench(std::max(1, parser.value(QStringLiteral("moves")).toInt()));
    } catch (const DatabaseError& error) {
        out << error.userText() << Qt::endl;
        return 1;
    }
}
