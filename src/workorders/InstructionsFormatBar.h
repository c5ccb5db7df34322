#pragma once

#include <QToolBar>

class QAction;
class QActionGroup;
class QComboBox;
class QKeyEvent;
class QTextCharFormat;
class QTextEdit;

namespace torvel {

// The formatting buttons of the instructions editor: bold, italic,
// underline, font size, alignment and bullets. Each works on the editor's
// selection (or on what is typed next) and shows the format at the cursor.
class InstructionsFormatBar : public QToolBar {
    Q_OBJECT
public:
    explicit InstructionsFormatBar(QTextEdit& editor, QWidget* parent = nullptr);

    // Ctrl+B, Ctrl+I and Ctrl+U; true when the key was one of them.
    bool handleShortcut(const QKeyEvent& event);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAction* addToggle(const QString& name, const QString& caption, const QString& hint);
    QAction* addAlignment(const QString& name, Qt::Alignment alignment, const QString& hint);
    void createSizeBox();
    void mergeFormat(const QTextCharFormat& format);
    void applySize(const QString& text);
    void toggleBullets();
    void showCharFormat(const QTextCharFormat& format);
    void showBlockFormat();

    QTextEdit& m_editor;
    QAction* m_bold = nullptr;
    QAction* m_italic = nullptr;
    QAction* m_underline = nullptr;
    QComboBox* m_size = nullptr;
    QActionGroup* m_alignments = nullptr;
    QAction* m_bullets = nullptr;
};

} // namespace torvel
