#pragma once

#include <QLabel>

namespace torvel {

class DataFieldLink;
class DataSource;

// Display-only text of a field of the current record (lookup names and the like).
class DataLabel : public QLabel {
    Q_OBJECT
public:
    explicit DataLabel(QWidget* parent = nullptr);

    void bind(DataSource& source, const QString& fieldName);
    const QString& fieldName() const;

private:
    void showRecord();

    DataFieldLink* m_link;
};

} // namespace torvel
