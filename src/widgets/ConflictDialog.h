#pragma once

#include "dataset/DatabaseError.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace torvel {

class TableCursor;

// What the user is told and offered when his write was refused because
// another workstation changed or deleted the record: the message, what the
// other user changed field by field in the screen's captions, and the ways
// on. Nothing typed is lost unless he discards it.
class ConflictDialog : public QDialog {
    Q_OBJECT
public:
    // Result codes besides Rejected (Cancel: the edit stays open as it is).
    enum Choice { ReloadKeep = 2, Discard = 3, KeepAsNew = 4, Close = 5 };

    ConflictDialog(const DatabaseError& error, const TableCursor& cursor, QWidget* parent = nullptr);

    QString text() const;
    QString details() const;
    // The button of a choice; null when not offered.
    QPushButton* button(Choice choice) const;

    // Shows the dialog for a refused write of a record another workstation
    // changed or deleted, and carries out the choice. False, showing
    // nothing, when the error is no such conflict.
    static bool offer(const DatabaseError& error);
    // The error's message in the user's language (conflicts and locks).
    static QString message(const DatabaseError& error);

private:
    QPushButton* addChoice(const char* textKey, Choice choice, const QString& name);
    void toggleDetails();

    QLabel* m_text;
    QPlainTextEdit* m_details;
    QPushButton* m_detailsButton;
    QPushButton* m_buttons[6] = {};
};

} // namespace torvel
