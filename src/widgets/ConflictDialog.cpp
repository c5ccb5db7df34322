/*
 * Turns a failed write on a table cursor into a warning dialog and, through offer(), into a
 * follow-up action on that cursor. The dialog shows the error's message and one line per differing
 * field, with the error's statement in a details box that stays hidden until asked for. Which
 * choice buttons appear depends on the cursor state and the error kind, and each one ends the
 * dialog with its Choice as the result code. offer() runs the dialog only for changed or deleted
 * records whose source is a TableCursor, then reloads, discards or keeps the record as new, as
 * chosen.
 */
#include "ConflictDialog.h"

#include "ConflictTexts.h"
#include "Prompter.h"

#include "dataset/TableCursor.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace torvel {

namespace {
// A null value shows as the EmptyValue text; any other value goes through
// DatabaseError::shownValue.
QString shown(const QVariant& value)
{
    return value.isNull() ? ConflictTexts::text(ConflictTextKey::EmptyValue) : DatabaseError::shownValue(value);
}

// Builds one line per differing field. For label Qty whose values show as 5 when read, 7 as stored
// and 6 as typed, it gives "Qty: 5 → 7 (", the ChangedByOther text and ")". Only when the user
// typed the field does it then add "; " and the YoursAlso text filled with 6.
QString differenceLine(const DatabaseError::FieldDifference& difference)
{
    QString line = QStringLiteral("%1: %2 \u2192 %3 (%4)")
                       .arg(difference.label, shown(difference.read), shown(difference.stored),
                            ConflictTexts::text(ConflictTextKey::ChangedByOther));
    if (difference.typedByUser) {
        line += QStringLiteral("; ") + ConflictTexts::text(ConflictTextKey::YoursAlso).arg(shown(difference.typed));
    }
    return line;
}

// Only a changed or deleted record gets the dialog; Locked and Failure errors make offer() return
// false.
bool isRecordConflict(const DatabaseError& error)
{
    return error.kind() == DatabaseError::Kind::Changed || error.kind() == DatabaseError::Kind::Deleted;
}
} // namespace

QString ConflictDialog::message(const DatabaseError& error)
{
    switch (error.kind()) {
    case DatabaseError::Kind::Changed:
        return ConflictTexts::text(ConflictTextKey::Changed);
    case DatabaseError::Kind::Deleted:
        return ConflictTexts::text(ConflictTextKey::Deleted);
    case DatabaseError::Kind::Locked:
        return ConflictTexts::text(ConflictTextKey::Locked);
    // Failure has no fixed text, so the error's own message is shown instead.
    case DatabaseError::Kind::Failure:
        break;
    }
    return error.message();
}

ConflictDialog::ConflictDialog(const DatabaseError& error, const TableCursor& cursor, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ConflictDialog"));
    setWindowTitle(QApplication::applicationDisplayName());
    QStringList lines{message(error)};
    for (const DatabaseError::FieldDifference& difference : error.differences()) {
        lines << differenceLine(difference);
    }
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    m_text = new QLabel(lines.join(QLatin1Char('\n')), this);
    m_text->setObjectName(QStringLiteral("ConflictText"));
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(360);
    m_details = new QPlainTextEdit(error.statement(), this);
    m_details->setObjectName(QStringLiteral("ConflictDetails"));
    m_details->setReadOnly(true);
    m_details->setVisible(false);

    auto* buttons = new QHBoxLayout;
    m_detailsButton = new QPushButton(ConflictTexts::text(ConflictTextKey::ShowDetails), this);
    m_detailsButton->setObjectName(QStringLiteral("ConflictDetailsButton"));
    // Not auto-default, so Enter goes to the preferred button rather than toggling the details.
    m_detailsButton->setAutoDefault(false);
    m_detailsButton->setVisible(!error.statement().isEmpty());
    connect(m_detailsButton, &QPushButton::clicked, this, &ConflictDialog::toggleDetails);
    buttons->addWidget(m_detailsButton);
    buttons->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(m_text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_details);
    layout->addLayout(buttons);

    // While editing, a Changed error offers reload-keep and discard, and any other kind offers
    // keep-as-new (when the cursor can modify) and discard; both cases also get Cancel. Inserting
    // offers Cancel alone, and any other state gets Close alone.
    const bool editing = cursor.state() == TableCursor::State::Edit;
    const auto offered = [&](const char* key, Choice choice, const QString& name) {
        QPushButton* button = addChoice(key, choice, name);
        buttons->addWidget(button);
        return button;
    };
    QPushButton* preferred = nullptr;
    if (editing && error.kind() == DatabaseError::Kind::Changed) {
        preferred = offered(ConflictTextKey::ReloadKeep, ReloadKeep, QStringLiteral("ConflictReloadButton"));
        offered(ConflictTextKey::Discard, Discard, QStringLiteral("ConflictDiscardButton"));
    } else if (editing) {
        if (cursor.canModify()) {
            offered(ConflictTextKey::KeepAsNew, KeepAsNew, QStringLiteral("ConflictKeepAsNewButton"));
        }
        offered(ConflictTextKey::Discard, Discard, QStringLiteral("ConflictDiscardButton"));
    }
    if (editing || cursor.state() == TableCursor::State::Insert) {
        auto* cancel = new QPushButton(ConflictTexts::text(ConflictTextKey::Cancel), this);
        cancel->setObjectName(QStringLiteral("ConflictCancelButton"));
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(cancel);
        // Nothing typed goes by a stray Enter on a deleted record.
        preferred = preferred ? preferred : cancel;
    } else {
        preferred = offered(ConflictTextKey::Close, Close, QStringLiteral("ConflictCloseButton"));
    }
    // preferred is set on every path, to ReloadKeep, Cancel or Close.
    preferred->setDefault(true);
    preferred->setFocus();
}

QPushButton* ConflictDialog::addChoice(const char* textKey, Choice choice, const QString& name)
{
    auto* button = new QPushButton(ConflictTexts::text(textKey), this);
    button->setObjectName(name);
    // The choice becomes the dialog's result code, which offer() reads back from exec.
    connect(button, &QPushButton::clicked, this, [this, choice] { done(choice); });
    m_buttons[choice] = button;
    return button;
}

QPushButton* ConflictDialog::button(Choice choice) const { return m_buttons[choice]; }

QString ConflictDialog::text() const { return m_text->text(); }

QString ConflictDialog::details() const { return m_details->toPlainText(); }

void ConflictDialog::toggleDetails()
{
    // Toggles from the box's current visibility; adjustSize then grows or shrinks the dialog to
    // fit.
    const bool show = !m_details->isVisible();
    m_details->setVisible(show);
    m_detailsButton->setText(ConflictTexts::text(show ? ConflictTextKey::HideDetails : ConflictTextKey::ShowDetails));
    adjustSize();
}

bool ConflictDialog::offer(const DatabaseError& error)
{
    // qobject_cast yields null when the error's source is not a TableCursor, and then nothing is
    // shown.
    auto* cursor = qobject_cast<TableCursor*>(error.source());
    if (!cursor || !isRecordConflict(error)) {
        return false;
    }
    ConflictDialog dialog(error, *cursor, QApplication::activeWindow());
    const int choice = Prompter::current().exec(dialog);
    // The follow-up cursor action can itself fail with a DatabaseError. That error is reported
    // through the Prompter, and offer still returns true because the conflict was handled here.
    try {
        switch (choice) {
        case ReloadKeep:
            cursor->reloadKeepingChanges();
            break;
        case Discard:
        case Close:
            cursor->discardChanges();
            break;
        case KeepAsNew:
            cursor->keepAsNew();
            break;
        default:
            break;   // Cancel: the edit stays open with what was typed
        }
    } catch (const DatabaseError& next) {
        Prompter::current().error(next);
    }
    return true;
}

} // namespace torvel
