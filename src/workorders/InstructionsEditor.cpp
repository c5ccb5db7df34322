#include "InstructionsEditor.h"

#include "dataset/DataSource.h"
#include "widgets/ErrorBoundary.h"
#include "widgets/RtfCodec.h"

#include <QScopedValueRollback>

namespace torvel {

InstructionsEditor::InstructionsEditor(DataSource& source, QString field, QWidget* parent)
    : QTextEdit(parent), m_source(source), m_field(std::move(field))
{
    setAcceptRichText(true);
    connect(&source, &DataSource::currentChanged, this, &InstructionsEditor::showStoredText);
    connect(&source, &DataSource::stateChanged, this, [this] {
        if (!m_source.cursor().isEditing()) {
            showStoredText();
        }
    });
    connect(&source, &DataSource::valueChanged, this, &InstructionsEditor::fieldChanged);
    connect(document(), &QTextDocument::contentsChanged, this, &InstructionsEditor::documentEdited);
    showStoredText();
}

void InstructionsEditor::showStoredText()
{
    if (m_writing) {
        return;
    }
    QScopedValueRollback loading(m_loading, true);
    const TableCursor& cursor = m_source.cursor();
    const QString text = cursor.isActive() ? cursor.value(m_field).toString() : QString();
    RtfCodec::read(text, *document());
    document()->setModified(false);
}

void InstructionsEditor::fieldChanged(const QString& field)
{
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
    bool accepted = false;
    runAtBoundary([&] {
        // While the edit starts (a new record when the table is empty) the
        // typed text must not be replaced by the stored one.
        QScopedValueRollback writing(m_writing, true);
        if (cursor.isEditing() || cursor.edit()) {
            cursor.setValue(m_field, RtfCodec::write(*document()));
            accepted = true;
        }
    });
    if (!accepted) {
        showStoredText();
    }
}

} // namespace torvel
