#pragma once

#include <QTextEdit>
#include <QVariant>

namespace torvel {

class DataSource;
class InstructionsFormatBar;

// A rich-text editor on a memo field that holds RTF, the form other programs
// of the shared database read and write. It shows the current record's text
// with its formats, pictures, tables and lists under a small formatting bar.
// Only a change the user makes starts an edit through the cursor (so the
// guards run as for any other edit) and writes the document back as RTF;
// showing or moving between records never writes, and a text undone to what
// was read gives the record its stored text back unchanged. A refused edit
// puts the stored text back.
class InstructionsEditor : public QTextEdit {
    Q_OBJECT
public:
    InstructionsEditor(DataSource& source, QString field, QWidget* parent = nullptr);

    // Shows the field of the current record again (after a move, post or cancel).
    void showStoredText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void documentEdited();
    void fieldChanged(const QString& field);
    void placeFormatBar();

    DataSource& m_source;
    QString m_field;
    InstructionsFormatBar* m_formatBar = nullptr;
    QVariant m_stored; // the field's value as it was read
    bool m_loading = false;
    bool m_writing = false;
};

} // namespace torvel
