/*
 * Creates named form widgets for record screens: group boxes, labels, rows that pair a label with
 * a field or with a field and its "?" button, and disabled tool buttons. writeChosen puts a
 * dialog's answer into the cursor, and connectStep runs button steps through the error boundary.
 */
#include "ScreenParts.h"

#include "dataset/TableCursor.h"

#include "widgets/ErrorBoundary.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvel::ScreenParts {

namespace {
QString labelName(const QWidget* field)
{
    QString name = field->objectName();
    // Only the first matching suffix is removed: "QtyEdit" gives "QtyLabel", while "StatusBox"
    // gives "StatusBoxLabel".
    for (const QLatin1String suffix : {QLatin1String("Edit"), QLatin1String("Combo"), QLatin1String("Memo")}) {
        if (name.endsWith(suffix)) {
            name.chop(suffix.size());
            break;
        }
    }
    return name + QStringLiteral("Label");
}
} // namespace

QGroupBox* group(QWidget* parent, const QString& objectName, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(objectName);
    return box;
}

QLabel* label(QWidget* parent, const QString& objectName, const QString& caption)
{
    auto* text = new QLabel(caption, parent);
    text->setObjectName(objectName);
    return text;
}

QLabel* addRow(QFormLayout* form, const QString& caption, QWidget* field)
{
    // The label is created in the field's parent, so the field should have its parent before this
    // call.
    QLabel* text = label(field->parentWidget(), labelName(field), caption);
    text->setBuddy(field);
    form->addRow(text, field);
    return text;
}

QLabel* addLookupRow(QFormLayout* form, const QString& caption, QWidget* field, QToolButton* button)
{
    auto* row = new QHBoxLayout;
    // Zero margins keep the field's left edge in line with plain rows; stretch 1 gives the field
    // the spare width while the button keeps its size.
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    row->addWidget(button);
    QLabel* text = label(field->parentWidget(), labelName(field), caption);
    // The buddy is the button, so the label's mnemonic focuses "?" rather than the field.
    text->setBuddy(button);
    form->addRow(text, row);
    return text;
}

QToolButton* lookupButton(QWidget* parent, const QString& objectName)
{
    return lineButton(parent, objectName, QStringLiteral("?"), QString());
}

QToolButton* lineButton(QWidget* parent, const QString& objectName, const QString& caption, const QString& toolTip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolTip(toolTip);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setEnabled(false);
    return button;
}

void writeChosen(TableCursor& cursor, const QString& field, const std::optional<QVariant>& value)
{
    // Without an answer, or when the record is not being inserted or edited, the value is dropped
    // without notice.
    if (value && cursor.isEditing()) {
        cursor.setValue(field, *value);
    }
}

void connectStep(QToolButton* button, std::function<void()> step)
{
    QObject::connect(button, &QToolButton::clicked, button, [step = std::move(step)] { runAtBoundary(step); });
}

void connectStep(QAction* action, std::function<void()> step)
{
    QObject::connect(action, &QAction::triggered, action, [step = std::move(step)] { runAtBoundary(step); });
}

} // namespace torvel::ScreenParts
