/*
 * Builds the connection wizard's dialog, fills its two script boxes from a ConnectionRepair, and
 * on Execute drives that repair and writes what happened into the output box. The constructor must
 * call createControls before filling the boxes, because the box pointers stay null until then.
 * execute asks the repair to connect and, only when that fails, runs the hidden login script and
 * then the editable attach script. showRun turns each ScriptRun into heading, output, message and
 * exit-code lines. showEvent centres the window and focuses the script on the first show only, and
 * translate swaps in the language's texts when there are any.
 */
#include "TDBConnectionForm.h"

#include "texts/FormTranslator.h"
#include "texts/LanguageSettings.h"
#include "texts/MessageTable.h"
#include "texts/ProductionMessages.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace torvel {

namespace {
// The constructor passes this to setFixedSize, so the user cannot resize the window.
constexpr QSize WindowSize(780, 560);

// Takes the font by value, so the caller's widget font is left alone and only the returned copy is
// bold.
QFont bold(QFont font)
{
    font.setBold(true);
    return font;
}
} // namespace

TDBConnectionForm::TDBConnectionForm(ConnectionRepair& repair, const MessageTable& messages, QWidget* parent)
    : QDialog(parent), m_repair(repair), m_messages(messages)
{
    setObjectName(QStringLiteral("DBConnectionForm"));
    setWindowTitle(QStringLiteral("Database Connection Wizard"));
    createControls();
    // Each script entry becomes one line of the box; linesOf later splits the text on the same
    // newline, so an unedited box gives the same entries back.
    m_scriptMemo->setPlainText(m_repair.script(ConnectionRepair::Step::Attach).join(QLatin1Char('\n')));
    m_loginMemo->setPlainText(m_repair.script(ConnectionRepair::Step::Login).join(QLatin1Char('\n')));
    setFixedSize(WindowSize);
}

void TDBConnectionForm::createControls()
{
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    // The style's icons come small; drawn larger they still read as a warning.
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning)
                           .pixmap(64, 64)
                           .scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* heading = new QLabel(QStringLiteral("Database Connection Error"), this);
    heading->setObjectName(QStringLiteral("HeadingLabel"));
    heading->setFont(bold(heading->font()));

    // Both boxes share the system's fixed-pitch font, so the columns of script text and tool
    // output line up.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_scriptMemo = new QPlainTextEdit(this);
    m_scriptMemo->setObjectName(QStringLiteral("ScriptMemo"));
    // Without wrapping, each line on screen is one line that linesOf hands to the run.
    m_scriptMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_scriptMemo->setFrameShape(QFrame::NoFrame);
    m_scriptMemo->setFont(fixed);
    // Tab moves the focus on instead of inserting a tab character into the script.
    m_scriptMemo->setTabChangesFocus(true);

    auto* note = new QLabel(
        QStringLiteral("You can fix the path of db files in the script and execute by clicking Execute button. "), this);
    note->setObjectName(QStringLiteral("NoteLabel"));
    note->setStyleSheet(QStringLiteral("color: red"));
    note->setWordWrap(true);

    m_outputMemo = new QPlainTextEdit(this);
    m_outputMemo->setObjectName(QStringLiteral("OutputMemo"));
    m_outputMemo->setReadOnly(true);
    m_outputMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_outputMemo->setFont(fixed);
    m_outputMemo->setTabChangesFocus(true);

    m_executeButton = new QPushButton(QStringLiteral("Execute"), this);
    m_executeButton->setObjectName(QStringLiteral("ExecuteButton"));
    // Neither button becomes the dialog's default, so pressing Return never starts a run or closes
    // the window by accident.
    m_executeButton->setAutoDefault(false);
    m_closeButton = new QPushButton(QStringLiteral("CLOSE"), this);
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));
    m_closeButton->setFont(bold(m_closeButton->font()));
    m_closeButton->setAutoDefault(false);
    connect(m_executeButton, &QPushButton::clicked, this, &TDBConnectionForm::execute);
    // CLOSE accepts the dialog whether or not a repair worked, so the caller cannot tell success
    // from the dialog's result.
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);

    // The login box is never added to a layout and stays hidden; execute still reads its text each
    // time.
    m_loginMemo = new QPlainTextEdit(this);
    m_loginMemo->setObjectName(QStringLiteral("LoginMemo"));
    m_loginMemo->setVisible(false);

    // The picture sits on the left and the right-hand column takes all spare width; of the spare
    // height, the script box gets three parts and the output box two.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_executeButton);
    buttons->addWidget(m_closeButton);
    auto* right = new QVBoxLayout;
    right->addWidget(heading);
    right->addWidget(m_scriptMemo, 3);
    right->addWidget(note);
    right->addWidget(m_outputMemo, 2);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(right, 1);
}

void TDBConnectionForm::translate(const LanguageSettings& language)
{
    // An untranslated language keeps the English texts set in createControls.
    if (!language.isTranslated()) {
        return;
    }
    // The note ends in a blank that a written-back text must keep.
    FormTranslator(QStringLiteral("TDBConnectionForm"), FormTranslator::WrittenTexts::Bracketed)
        .translateFile(*this, language.formsFile());
}

void TDBConnectionForm::showEvent(QShowEvent* event)
{
    // The flag limits centring and focusing to the first show, so a dialog shown again keeps the
    // position the user gave it.
    if (!m_centred) {
        m_centred = true;
        // Centres on the parent's screen when there is a parent, otherwise on the primary screen;
        // with no screen at all the window stays where the system put it.
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            // Shifts by the difference of the two centres: on a 1920×1040 area at the origin the
            // centre is (959, 519), the 780×560 dialog's centre is (389, 279), so the top-left
            // lands at (570, 240).
            move(screen->availableGeometry().center() - rect().center());
        }
        m_scriptMemo->setFocus();
    }
    QDialog::showEvent(event);
}

void TDBConnectionForm::showText(const QString& text)
{
    // Empty texts are dropped, so a run with no output or no message adds no blank line.
    if (!text.isEmpty()) {
        m_outputMemo->appendPlainText(text);
    }
}

void TDBConnectionForm::showRun(ConnectionRepair::Step step, const ScriptRun& run)
{
    // A skipped run prints nothing at all, not even its heading.
    if (run.skipped) {
        return;
    }
    const MessageKey title =
        step == ConnectionRepair::Step::Login ? msg::StrWizardLoginScript : msg::StrWizardAttachScript;
    showText(QStringLiteral("--- %1 ---").arg(m_messages.text(title)));
    // Trimmed so the tool's trailing newline does not leave an empty line before the message.
    showText(run.output.trimmed());
    showText(run.message);
    // The exit code is optional and is printed only when the run reported one.
    if (run.exitCode) {
        showText(m_messages.text(msg::StrWizardExitCode).arg(*run.exitCode));
    }
}

QStringList TDBConnectionForm::linesOf(const QPlainTextEdit& memo)
{
    // Splits on newlines only: an empty box gives one empty entry, and a text ending in a newline
    // gives an empty last entry.
    return memo.toPlainText().split(QLatin1Char('\n'));
}

void TDBConnectionForm::execute()
{
    // Both buttons stay disabled and the wait cursor shows until the runs return, so Execute
    // cannot be pressed again mid-run.
    m_executeButton->setEnabled(false);
    m_closeButton->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Cleared on every press, so the box shows only the latest attempt.
    m_outputMemo->clear();
    // A working connection ends the attempt: no script runs then.
    if (m_repair.connect()) {
        showText(m_messages.text(msg::StrWizardConnected));
    } else {
        showText(m_messages.text(msg::StrWizardConnectionError).arg(m_repair.connectionError()));
        // The login script runs before the attach script, and both run whatever the first one did;
        // the boxes are read now, so edits made before pressing Execute count.
        showRun(ConnectionRepair::Step::Login, m_repair.run(ConnectionRepair::Step::Login, linesOf(*m_loginMemo)));
        showRun(ConnectionRepair::Step::Attach, m_repair.run(ConnectionRepair::Step::Attach, linesOf(*m_scriptMemo)));
    }
    QApplication::restoreOverrideCursor();
    m_executeButton->setEnabled(true);
    m_closeButton->setEnabled(true);
}

} // namespace torvel
