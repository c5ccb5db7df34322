#pragma once

#include <QDateTimeEdit>

namespace torvel {

class DataFieldLink;
class DataSource;

// A date (or date and time) bound to a field; it may be empty. Each change
// starts the edit through the cursor and is written at once. Delete or
// Backspace with the whole text selected empties it (NULL).
class DataDateTimeEdit : public QDateTimeEdit {
    Q_OBJECT
public:
    enum class Mode { Date, DateTime };

    explicit DataDateTimeEdit(QWidget* parent = nullptr);

    void bind(DataSource& source, const QString& fieldName);
    const QString& fieldName() const;
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    bool isEmpty() const;
    void setEmpty();   // as the user emptying it: written into the record

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showRecord();
    void userChanged(const QDateTime& value);
    void writeValue(const QVariant& value);

    DataFieldLink* m_link;
    Mode m_mode = Mode::Date;
    bool m_showing = false;
    bool m_writing = false;
};

} // namespace torvel
