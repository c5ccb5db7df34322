#pragma once

#include "TableCursor.h"

#include <QObject>

namespace torvel {

// Binds a cursor to controls, toolbars and grids. Several sources may show
// one cursor. The source itself never changes the cursor's behaviour; it
// only relays its signals so widgets can enable themselves.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(TableCursor& cursor, QObject* parent = nullptr);
    TableCursor& cursor() const { return m_cursor; }

signals:
    void stateChanged();   // state, position or emptiness changed
    void currentChanged();
    void valueChanged(const QString& field);

private:
    TableCursor& m_cursor;
};

} // namespace torvel
