#pragma once

#include <QComboBox>

namespace torvel {

class DataFieldLink;
class DataSource;

// A drop-down list of fixed values bound to a field; no free text. Choosing
// an item starts the edit through the cursor and stores the item's text (the
// empty item stores NULL). A value not in the list shows no item.
class DataComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DataComboBox(QWidget* parent = nullptr);

    void bind(DataSource& source, const QString& fieldName);
    void setValues(const QStringList& values);
    const QString& fieldName() const;

private:
    void showRecord();
    void userChose(int index);

    DataFieldLink* m_link;
    bool m_writing = false;
};

} // namespace torvel
