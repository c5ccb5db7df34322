#pragma once

#include <QLineEdit>

namespace torvel {

class DataFieldLink;
class DataSource;

// A line edit bound to a field: shows the current record's value, and each
// change the user types starts the edit through the cursor (guards run) and
// is written into the record at once. A refused edit puts the record's value
// back, keeping nothing typed. The maximum length is the field's size.
class DataLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DataLineEdit(QWidget* parent = nullptr);

    void bind(DataSource& source, const QString& fieldName);
    const QString& fieldName() const;
    void setBold(bool bold);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showRecord();
    void userEdited(const QString& text);

    DataFieldLink* m_link;
    bool m_writing = false;
};

} // namespace torvel
