/*
 * Lays out captioned, data-bound editors on a grid whose columns come in pairs, caption then
 * editor, and keeps the group's "?" buttons so the screen can enable them. Every editor binds to
 * the DataSource given to the constructor, and writeChosen writes lookup answers into that
 * source's cursor.
 */
#include "FieldsGroup.h"

#include "ScreenButtons.h"

#include "dataset/DataSource.h"
#include "lookups/LookupCalls.h"
#include "widgets/DataDateTimeEdit.h"
#include "widgets/DataLabel.h"
#include "widgets/DataLineEdit.h"
#include "widgets/ErrorBoundary.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace torvel {

FieldsGroup::FieldsGroup(const QString& objectName, const QString& title, DataSource& source, QWidget* parent)
    : QGroupBox(title, parent), m_source(source), m_grid(new QGridLayout(this))
{
    setObjectName(objectName);
    m_grid->setHorizontalSpacing(6);
    m_grid->setVerticalSpacing(3);
    m_grid->setContentsMargins(6, 4, 6, 4);
}

QLabel* FieldsGroup::addRow(const QString& caption, QWidget* editor, QToolButton* lookup)
{
    // m_formRows counts the rows added this way, so form rows stack from row 0 in the first pair
    // of columns.
    return addRow(m_formRows++, 0, caption, editor, lookup);
}

QLabel* FieldsGroup::addRow(int row, int column, const QString& text, QWidget* editor, QToolButton* lookup,
                            QWidget* after, int rowSpan)
{
    auto* caption = new QLabel(text, this);
    caption->setObjectName(editor->objectName() + QStringLiteral("Caption"));
    caption->setBuddy(editor);
    auto* cell = new QHBoxLayout;
    cell->addWidget(editor, 1);
    if (lookup) {
        cell->addWidget(lookup);
    }
    if (after) {
        cell->addWidget(after);
    }
    // Pair n takes grid columns 2n and 2n+1, so column 1 puts its caption in grid column 2 and its
    // editor in grid column 3. A caption beside a spanning editor sits at the top.
    m_grid->addWidget(caption, row, column * 2, rowSpan, 1, rowSpan > 1 ? Qt::AlignTop : Qt::Alignment());
    m_grid->addLayout(cell, row, column * 2 + 1, rowSpan, 1);
    // Editor columns share the width evenly, whatever the values in them.
    m_grid->setColumnStretch(column * 2 + 1, 1);
    return caption;
}

void FieldsGroup::setGrowingRow(int row)
{
    m_grid->setRowStretch(row, 1);
}

QWidget* FieldsGroup::lineEdit(const QString& name, const QString& field, bool bold)
{
    auto* edit = new DataLineEdit(this);
    edit->setObjectName(name);
    edit->bind(m_source, field);
    edit->setBold(bold);
    edit->setMinimumWidth(MinimumEditorWidth);
    // An ignored width with a fixed minimum lets the column stretch set the width, not the text in
    // the edit.
    edit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return edit;
}

QWidget* FieldsGroup::label(const QString& name, const QString& field)
{
    auto* shown = new DataLabel(this);
    shown->setObjectName(name);
    shown->setFrameShape(QFrame::StyledPanel);
    // A long name is cut in its box rather than widening the column: the
    // fields do not move while records are browsed.
    shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    shown->setMinimumWidth(MinimumEditorWidth);
    shown->bind(m_source, field);
    return shown;
}

QWidget* FieldsGroup::dateEdit(const QString& name, const QString& field, bool withTime)
{
    auto* edit = new DataDateTimeEdit(this);
    edit->setObjectName(name);
    edit->setMode(withTime ? DataDateTimeEdit::Mode::DateTime : DataDateTimeEdit::Mode::Date);
    edit->bind(m_source, field);
    edit->setMinimumWidth(MinimumEditorWidth);
    edit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return edit;
}

QToolButton* FieldsGroup::lookupButton(const QString& name)
{
    QToolButton* button = ScreenButtons::lineButton(this, name, QStringLiteral("?"), QString());
    // Kept in m_lookupButtons so the screen can enable it with its other edit-state controls.
    m_lookupButtons.append(button);
    return button;
}

void FieldsGroup::writeChosen(const QString& field, const std::optional<QVariant>& value)
{
    if (!value) {
        return;
    }
    runAtBoundary([&] {
        TableCursor& cursor = m_source.cursor();
        // A value is written only while the record is being edited; otherwise the answer is
        // dropped. A null QVariant clears the field.
        if (cursor.isEditing()) {
            cursor.setValue(field, *value);
        }
    });
}

void FieldsGroup::chooseDate(const QString& field)
{
    const QDateTime chosen = Lookups::dateLookup(this);
    // A valid pick is stored at midnight of its day; an invalid result gives a null QVariant,
    // which clears the field.
    writeChosen(field, chosen.isValid() ? QVariant(QDateTime(chosen.date(), QTime(0, 0))) : QVariant());
}

} // namespace torvel
