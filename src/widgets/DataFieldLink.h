#pragma once

#include "dataset/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

namespace torvel {

class Field;

// The binding of one data-aware control to a field of a data source: reads
// the current record's value, starts an edit through the cursor (so guards
// run as for a toolbar action) and writes values, showing database errors in
// the standard error dialog. Tells its control when to show the record again.
class DataFieldLink : public QObject {
    Q_OBJECT
public:
    explicit DataFieldLink(QObject* control);

    void bind(DataSource& source, const QString& fieldName);
    DataSource* source() const { return m_source; }
    const QString& fieldName() const { return m_fieldName; }
    Field* field() const;

    QVariant value() const;     // NULL without a current record
    bool isWritable() const;    // the cursor can change and the field is a stored, writable column
    bool isEditing() const;
    // Puts the record into edit state unless it already is; false when refused.
    bool beginEdit();
    // Writes a value into the record being edited; false when it failed.
    bool write(const QVariant& value);

signals:
    void changed();   // another record, another value of the field, or another state

private:
    void fieldValueChanged(const QString& name);
    void adoptCaption();

    QPointer<DataSource> m_source;
    QString m_fieldName;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace torvel
