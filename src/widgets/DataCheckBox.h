#pragma once

#include <QCheckBox>

namespace torvel {

class DataFieldLink;
class DataSource;

// A check box bound to a boolean field; a click starts the edit through the
// cursor and stores the new state.
class DataCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DataCheckBox(QWidget* parent = nullptr);

    void bind(DataSource& source, const QString& fieldName);
    const QString& fieldName() const;

private:
    void showRecord();
    void userClicked(bool checked);

    DataFieldLink* m_link;
    bool m_writing = false;
};

} // namespace torvel
