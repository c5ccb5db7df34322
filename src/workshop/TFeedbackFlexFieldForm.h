#pragma once

#include <QDialog>

class QPushButton;

namespace torvel {

class Connection;
class DataSource;
class TableCursor;

// "Flexible Field Titles": the twelve titles of the flexible values, the
// first row of their table, on a cursor of its own without guards. "Close"
// stores a pending change and closes; Escape and closing the window do the
// same, since the window has no other way out. Titles that cannot be stored
// keep the window open, with the error shown. A table without a row gets its
// first row from the first typing.
class TFeedbackFlexFieldForm : public QDialog {
    Q_OBJECT
public:
    explicit TFeedbackFlexFieldForm(Connection& connection, QWidget* owner = nullptr);
    ~TFeedbackFlexFieldForm() override;

    TableCursor& labelTable() const { return *m_labels; }
    QPushButton* closeButton() const { return m_close; }

    void reject() override;   // Escape, the window's close

protected:
    void showEvent(QShowEvent* event) override;

private:
    void storeAndClose();

    TableCursor* m_labels;
    DataSource* m_source;
    QPushButton* m_close;
};

} // namespace torvel
