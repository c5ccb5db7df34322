#pragma once

#include <QPlainTextEdit>

namespace torvel {

class DataFieldLink;
class DataSource;

// A multi-line text bound to a field; typing starts the edit through the
// cursor and each change is written into the record at once.
class DataMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DataMemo(QWidget* parent = nullptr);

    void bind(DataSource& source, const QString& fieldName);
    const QString& fieldName() const;

private:
    void showRecord();
    void userChanged();

    DataFieldLink* m_link;
    bool m_showing = false;
    bool m_writing = false;
};

} // namespace torvel
