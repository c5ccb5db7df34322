/*
 * Ties one data-aware control to a named field of a DataSource. bind subscribes to the source's
 * state, current-record and value signals and turns them into a single changed signal. The control
 * then reads value and isWritable, and calls beginEdit before write. Both of these show database
 * errors through the Prompter and return false instead of throwing. On each state change while
 * editing, the link also copies the control's label caption into the field's display label.
 */
#include "DataFieldLink.h"

#include "Prompter.h"

#include "dataset/DataSource.h"
#include "dataset/DatabaseError.h"

#include <QLabel>
#include <QRegularExpression>

namespace torvel {

// The control is the parent, so the link is destroyed with it and adoptCaption can find the
// control through parent().
DataFieldLink::DataFieldLink(QObject* control) : QObject(control) {}

void DataFieldLink::bind(DataSource& source, const QString& fieldName)
{
    // Rebinding first cuts the connections to the old source, so a control follows only the source
    // it was bound to last.
    for (const auto& connection : m_connections) {
        disconnect(connection);
    }
    m_source = &source;
    m_fieldName = fieldName;
    m_connections = {
        connect(&source, &DataSource::stateChanged, this, &DataFieldLink::changed),
        connect(&source, &DataSource::stateChanged, this, &DataFieldLink::adoptCaption),
        connect(&source, &DataSource::currentChanged, this, &DataFieldLink::changed),
        connect(&source, &DataSource::valueChanged, this, &DataFieldLink::fieldValueChanged),
    };
    // Emitted at once, so the control shows the new field without waiting for a signal from the
    // source.
    emit changed();
}

// Messages about the field (a required value missing) name it as the screen
// does: by the caption whose buddy the control is, in the language shown now.
void DataFieldLink::adoptCaption()
{
    auto* control = qobject_cast<QWidget*>(parent());
    Field* f = field();
    if (!control || !f || !m_source->cursor().isEditing() || !control->parentWidget()) {
        return;
    }
    const auto labels = control->parentWidget()->findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        if (label->buddy() == control) {
            QString caption = label->text();
            // Single ampersands are mnemonic marks and are removed; the regex also removes the
            // second & of each escaped pair. For example, '&Due && paid:' becomes 'Due & paid:'
            // and then 'Due & paid' once the colon is chopped.
            caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
            caption = caption.trimmed();
            // Every trailing colon goes, so 'Name::' gives 'Name'.
            while (caption.endsWith(QLatin1Char(':'))) {
                caption.chop(1);
            }
            if (!caption.isEmpty()) {
                f->setDisplayLabel(caption.trimmed());
            }
            // Only the first label whose buddy is the control counts; an empty caption leaves the
            // display label as it was.
            return;
        }
    }
}

void DataFieldLink::fieldValueChanged(const QString& name)
{
    // Names match regardless of case, so 'Amount' and 'AMOUNT' are the same field.
    if (name.compare(m_fieldName, Qt::CaseInsensitive) == 0) {
        emit changed();
    }
}

// Looked up anew on each call; null when the link is unbound or the cursor has no field of that
// name.
Field* DataFieldLink::field() const { return m_source ? m_source->cursor().findField(m_fieldName) : nullptr; }

QVariant DataFieldLink::value() const
{
    if (!m_source || !m_source->cursor().isActive() || !field()) {
        return {};
    }
    return m_source->cursor().value(m_fieldName);
}

bool DataFieldLink::isWritable() const
{
    const Field* f = field();
    // All of these must hold: the field exists, the cursor is open and allows changes, the field
    // is of kind Data, and its definition is not read-only.
    return f && m_source->cursor().isActive() && m_source->cursor().canModify() && f->kind() == FieldKind::Data
           && !f->def().readOnly;
}

bool DataFieldLink::isEditing() const { return m_source && m_source->cursor().isEditing(); }

bool DataFieldLink::beginEdit()
{
    if (!isWritable()) {
        return false;
    }
    TableCursor& cursor = m_source->cursor();
    // An edit already under way counts as success, so keys typed after the first one do not call
    // edit again.
    if (cursor.isEditing()) {
        return true;
    }
    try {
        // edit may return false itself; a thrown DatabaseError is shown to the user and counts as
        // a refusal.
        return cursor.edit();
    } catch (const DatabaseError& error) {
        Prompter::current().error(error);
        return false;
    }
}

bool DataFieldLink::write(const QVariant& value)
{
    if (!isEditing()) {
        return false;
    }
    try {
        m_source->cursor().setValue(m_fieldName, value);
        return true;
    } catch (const DatabaseError& error) {
        Prompter::current().error(error);
        return false;
    }
}

} // namespace torvel
