/*
 * A QTextEdit bound to one field of the DataSource's current record, with the field's value stored
 * as RTF. showStoredText reads the stored value into the document whenever the record, the state
 * or that field changes. documentEdited writes the document back through the table cursor and
 * opens an edit if one is not already open. m_loading and m_writing guard the two directions, so a
 * load does not count as an edit and a write does not reload. A format bar sits in the viewport's
 * top margin and is placed again on every resize.
 */
#include "InstructionsEditor.h"

#include "InstructionsFormatBar.h"

#include "dataset/DataSource.h"
#include "widgets/ErrorBoundary.h"
#include "widgets/RtfCodec.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace torvel {

InstructionsEditor::InstructionsEditor(DataSource& source, QString field, QWidget* parent)
    : QTextEdit(parent), m_source(source), m_field(std::move(field))
{
    setAcceptRichText(true);
    m_formatBar = new InstructionsFormatBar(*this, this);
    // The top viewport margin keeps the text clear of the format bar.
    setViewportMargins(0, m_formatBar->sizeHint().height(), 0, 0);
    connect(&source, &DataSource::currentChanged, this, &InstructionsEditor::showStoredText);
    // Reloads only when no edit is open, so finishing or cancelling an edit shows the stored value
    // while starting one keeps the typed text.
    connect(&source, &DataSource::stateChanged, this, [this] {
        if (!m_source.cursor().isEditing()) {
            showStoredText();
        }
    });
    connect(&source, &DataSource::valueChanged, this, &InstructionsEditor::fieldChanged);
    connect(document(), &QTextDocument::contentsChanged, this, &InstructionsEditor::documentEdited);
    // An undo back to what was read may tell it by this signal alone.
    connect(document(), &QTextDocument::modificationChanged, this, &InstructionsEditor::documentEdited);
    showStoredText();
}

void InstructionsEditor::showStoredText()
{
    if (m_writing) {
        return;
    }
    // While reading, contentsChanged from RtfCodec::read must not write back; the flag is restored
    // on return.
    QScopedValueRollback loading(m_loading, true);
    const TableCursor& cursor = m_source.cursor();
    // Without an active record the value is empty, which gives an empty document.
    m_stored = cursor.isActive() ? cursor.value(m_field) : QVariant();
    RtfCodec::read(m_stored.toString(), *document());
    // What was read becomes the unmodified baseline that documentEdited compares against.
    document()->setModified(false);
}

void InstructionsEditor::keyPressEvent(QKeyEvent* event)
{
    // Format bar shortcuts take the key before the editor sees it.
    if (m_formatBar->handleShortcut(*event)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void InstructionsEditor::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    placeFormatBar();
}

bool InstructionsEditor::viewportEvent(QEvent* event)
{
    // The viewport narrows and widens as the scroll bar comes and goes.
    if (event->type() == QEvent::Resize) {
        placeFormatBar();
    }
    return QTextEdit::viewportEvent(event);
}

void InstructionsEditor::placeFormatBar()
{
    const int height = m_formatBar->sizeHint().height();
    // The bar spans the viewport's width at the top of the contents rect.
    m_formatBar->setGeometry(viewport()->x(), contentsRect().top(), viewport()->width(), height);
}

void InstructionsEditor::fieldChanged(const QString& field)
{
    // Field names are compared without regard to case.
    if (field.compare(m_field, Qt::CaseInsensitive) == 0) {
        showStoredText();
    }
}

void InstructionsEditor::documentEdited()
{
    if (m_loading || m_writing) {
        return;
    }
    TableCursor& cursor = m_source.cursor();
    const bool changed = document()->isModified();
    // An unmodified document with no edit open means the change came from loading or layout, not
    // from the user.
    if (!changed && !cursor.isEditing()) {
        return; // nothing the user did
    }
    bool accepted = false;
    runAtBoundary([&] {
        // While the edit starts (a new record when the table is empty) the
        // typed text must not be replaced by the stored one.
        QScopedValueRollback writing(m_writing, true);
        if (cursor.isEditing() || cursor.edit()) {
            // A document back at its baseline writes the stored value again rather than encoding
            // it anew, so an undo to what was read restores the field exactly.
            const QVariant value = changed ? QVariant(RtfCodec::write(*document())) : m_stored;
            // setValue is called only when the value differs.
            if (cursor.value(m_field) != value) {
                cursor.setValue(m_field, value);
            }
            accepted = true;
        }
    });
    if (!accepted) {
        // When the edit is refused, the document goes back to the stored text.
        showStoredText();
    }
}

} // namespace torvel
