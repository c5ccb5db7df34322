#pragma once

#include <QTextEdit>

namespace torvel {

class DataSource;

// A rich-text editor on a memo field that holds RTF, the form other programs
// of the shared database read and write. It shows the current record's text
// with its formats; typing starts an edit through the cursor (so the guards
// run as for any other edit) and writes the document back as RTF. A refused
// edit puts the stored text back.
class InstructionsEditor : public QTextEdit {
    Q_OBJECT
public:
    InstructionsEditor(DataSource& source, QString field, QWidget* parent = nullptr);

    // Shows the field of the current record again (after a move, post or cancel).
    void showStoredText();

private:
    void documentEdited();
    void fieldChanged(const QString& field);

    DataSource& m_source;
    QString m_field;
    bool m_loading = false;
    bool m_writing = false;
};

} // namespace torvel
