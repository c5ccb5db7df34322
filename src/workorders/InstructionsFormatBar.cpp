#include "InstructionsFormatBar.h"

#include <QActionGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

namespace torvel {

namespace {

// The sizes offered in the drop-down list; other whole sizes from 1 to 1638 can be typed through
// the box's validator.
constexpr int FontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 36, 48, 72};
// Pixel side of the painted paragraph icons, also used as the bar's icon size.
constexpr int IconSide = 16;

// Four lines of text set as the alignment sets them, or as bulleted items.
QIcon paragraphIcon(Qt::Alignment alignment, bool bullets = false)
{
    QPixmap pixmap(IconSide, IconSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    // Lengths of the four lines, drawn with a 2-pixel pen at y = 2, 6, 10 and 14.
    const int widths[] = {14, 9, 14, 7};
    for (int line = 0; line < 4; ++line) {
        const int y = 2 + line * 4;
        int width = widths[line];
        int x = 1;
        if (bullets) {
            painter.drawPoint(2, y);
            x = 5;
            width = 10;
        } else if (alignment == Qt::AlignHCenter) {
            // Centered example: the 9-long line starts at (16 - 9) / 2 = 3 and ends at 11. Any
            // alignment other than center or right keeps x = 1.
            x = (IconSide - width) / 2;
        } else if (alignment == Qt::AlignRight) {
            // Right example: the 9-long line starts at 16 - 1 - 9 = 6 and ends at 14, the icon's
            // last pixel.
            x = IconSide - 1 - width;
        }
        painter.drawLine(x, y, x + width - 1, y);
    }
    return QIcon(pixmap);
}

} // namespace

InstructionsFormatBar::InstructionsFormatBar(QTextEdit& editor, QWidget* parent) : QToolBar(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("InstructionsFormatBar"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(IconSide, IconSide));
    setToolButtonStyle(Qt::ToolButtonIconOnly);

    // The letters of the character buttons show what they do, in every language.
    struct CharacterToggle {
        // Pointer to member, so the loop can store each new action in its own field.
        QAction* InstructionsFormatBar::*action;
        const char* name;
        const char* letter;
        const char* hint;
        // Plain function pointers; the captureless lambdas in the table convert to them.
        void (*styleLetter)(QFont&);
        void (*setFormat)(QTextCharFormat&, bool);
    };
    static const CharacterToggle toggles[] = {
        {&InstructionsFormatBar::m_bold, "InstructionsBold", "B", "Bold (Ctrl+B)",
         [](QFont& font) { font.setBold(true); },
         [](QTextCharFormat& format, bool on) { format.setFontWeight(on ? QFont::Bold : QFont::Normal); }},
        {&InstructionsFormatBar::m_italic, "InstructionsItalic", "I", "Italic (Ctrl+I)",
         [](QFont& font) { font.setItalic(true); },
         [](QTextCharFormat& format, bool on) { format.setFontItalic(on); }},
        {&InstructionsFormatBar::m_underline, "InstructionsUnderline", "U", "Underline (Ctrl+U)",
         [](QFont& font) { font.setUnderline(true); },
         [](QTextCharFormat& format, bool on) { format.setFontUnderline(on); }},
    };
    for (const CharacterToggle& toggle : toggles) {
        QAction* action = addToggle(QString::fromLatin1(toggle.name), QString::fromLatin1(toggle.letter),
                                    QString::fromLatin1(toggle.hint));
        this->*toggle.action = action;
        // QToolBar makes a tool button for an action added with addAction, so the widget is cast
        // to style the letter it shows.
        auto* button = static_cast<QToolButton*>(widgetForAction(action));
        QFont font = button->font();
        toggle.styleLetter(font);
        button->setFont(font);
        // Text only, so this button shows its styled letter even though the bar is icon-only.
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // Copied out of the static table entry so the lambda holds the function pointer by value.
        const auto setFormat = toggle.setFormat;
        // triggered passes the new checked state: checked merges the property on, unchecked merges
        // it off. Only that one property is merged, so the selection's other formats stay.
        connect(action, &QAction::triggered, this, [this, setFormat](bool on) {
            QTextCharFormat format;
            setFormat(format, on);
            mergeFormat(format);
        });
    }
    addSeparator();
    createSizeBox();
    addSeparator();

    // A QActionGroup is exclusive by default, so checking one alignment unchecks the other two.
    m_alignments = new QActionGroup(this);
    addAlignment(QStringLiteral("InstructionsAlignLeft"), Qt::AlignLeft, QStringLiteral("Align left"));
    addAlignment(QStringLiteral("InstructionsAlignCenter"), Qt::AlignHCenter, QStringLiteral("Center"));
    addAlignment(QStringLiteral("InstructionsAlignRight"), Qt::AlignRight, QStringLiteral("Align right"));
    addSeparator();

    // The caption is the text; the painted bulleted icon set below is what the icon-only bar
    // shows.
    m_bullets = addToggle(QStringLiteral("InstructionsBullets"), QStringLiteral("Bullets"), QStringLiteral("Bullets"));
    m_bullets->setIcon(paragraphIcon(Qt::AlignLeft, true));
    connect(m_bullets, &QAction::triggered, this, &InstructionsFormatBar::toggleBullets);

    // Connected only after every control exists, because both handlers use m_bold, m_size,
    // m_alignments and m_bullets. The two calls after this show the cursor's format before any
    // signal comes.
    connect(&m_editor, &QTextEdit::currentCharFormatChanged, this, &InstructionsFormatBar::showCharFormat);
    connect(&m_editor, &QTextEdit::cursorPositionChanged, this, &InstructionsFormatBar::showBlockFormat);
    showCharFormat(m_editor.currentCharFormat());
    showBlockFormat();
}

// trigger() flips the checked state and emits triggered, so a shortcut acts like a click. It
// starts from the state showCharFormat last set. Only the first matching key is used.
bool InstructionsFormatBar::handleShortcut(const QKeyEvent& event)
{
    const std::pair<QKeySequence::StandardKey, QAction*> shortcuts[] = {
        {QKeySequence::Bold, m_bold}, {QKeySequence::Italic, m_italic}, {QKeySequence::Underline, m_underline}};
    for (const auto& [key, action] : shortcuts) {
        if (event.matches(key)) {
            action->trigger();
            return true;
        }
    }
    return false;
}

void InstructionsFormatBar::keyPressEvent(QKeyEvent* event)
{
    // Keys the bar's controls leave alone (Return in the size box) must not
    // reach the editor the bar sits in and replace its selection.
    event->accept();
}

QAction* InstructionsFormatBar::addToggle(const QString& name, const QString& caption, const QString& hint)
{
    QAction* action = addAction(caption);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setCheckable(true);
    // The button's object name is the action's name plus "Button"; the null check covers an action
    // that has no widget.
    if (QWidget* button = widgetForAction(action)) {
        button->setObjectName(name + QStringLiteral("Button"));
    }
    return action;
}

QAction* InstructionsFormatBar::addAlignment(const QString& name, Qt::Alignment alignment, const QString& hint)
{
    QAction* action = addAction(paragraphIcon(alignment), hint);
    action->setObjectName(name);
    action->setCheckable(true);
    // The alignment is stored as an int so showBlockFormat can compare it with the block's
    // alignment.
    action->setData(int(alignment));
    m_alignments->addAction(action);
    if (QWidget* button = widgetForAction(action)) {
        button->setObjectName(name + QStringLiteral("Button"));
    }
    // QTextEdit::setAlignment applies to every paragraph the selection touches.
    connect(action, &QAction::triggered, this, [this, alignment] { m_editor.setAlignment(alignment); });
    return action;
}

void InstructionsFormatBar::createSizeBox()
{
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("InstructionsFontSize"));
    m_size->setToolTip(QStringLiteral("Font size"));
    m_size->setEditable(true);
    // NoInsert: a typed size is applied but never added to the list.
    m_size->setInsertPolicy(QComboBox::NoInsert);
    m_size->setValidator(new QIntValidator(1, 1638, m_size));
    for (const int size : FontSizes) {
        m_size->addItem(QString::number(size));
    }
    m_size->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    addWidget(m_size);
    // A size picked from the list arrives as its text and is parsed by applySize.
    connect(m_size, &QComboBox::textActivated, this, &InstructionsFormatBar::applySize);
    // A size typed that the list does not offer is no choice of the list.
    connect(m_size->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // Only text that no list item matches is applied here, so a listed size goes through
        // textActivated alone.
        if (m_size->findText(m_size->currentText()) < 0) {
            applySize(m_size->currentText());
        }
    });
}

void InstructionsFormatBar::mergeFormat(const QTextCharFormat& format)
{
    // With no selection, the merge sets the format for the text typed next. Setting focus takes it
    // back from the bar to the editor.
    m_editor.mergeCurrentCharFormat(format);
    m_editor.setFocus();
}

void InstructionsFormatBar::applySize(const QString& text)
{
    bool ok = false;
    const double points = text.toDouble(&ok);
    // Empty or non-numeric text fails ok, and "0" fails points > 0, so neither changes the format.
    // "12" becomes 12.0 points.
    if (ok && points > 0) {
        QTextCharFormat format;
        format.setFontPointSize(points);
        mergeFormat(format);
    }
}

void InstructionsFormatBar::toggleBullets()
{
    QTextCursor cursor = m_editor.textCursor();
    // One edit block, so a single undo reverts the whole list change.
    cursor.beginEditBlock();
    // Decided by the block at the cursor's position: if it is in a list, the selection's
    // paragraphs leave their lists; otherwise they become one list.
    if (cursor.currentList()) {
        // Every paragraph of the selection leaves its list.
        const QTextBlock last = m_editor.document()->findBlock(cursor.selectionEnd());
        for (QTextBlock block = m_editor.document()->findBlock(cursor.selectionStart()); block.isValid();
             block = block.next()) {
            if (QTextList* list = block.textList()) {
                list->remove(block);
                QTextBlockFormat format = block.blockFormat();
                format.setIndent(0); // back to a plain paragraph, not one indented like the list
                QTextCursor(block).setBlockFormat(format);
            }
            // The check comes after the block is handled, so the last block is changed too.
            if (block == last) {
                break;
            }
        }
    } else {
        QTextListFormat format;
        format.setStyle(QTextListFormat::ListDisc);
        // Disc bullets, indented one level.
        format.setIndent(1);
        cursor.createList(format);
    }
    cursor.endEditBlock();
    // A list change need not move the cursor, so the bullets button is refreshed here rather than
    // waiting for cursorPositionChanged.
    showBlockFormat();
    m_editor.setFocus();
}

void InstructionsFormatBar::showCharFormat(const QTextCharFormat& format)
{
    // Any weight above Medium counts as bold, so DemiBold and heavier text checks the button.
    m_bold->setChecked(format.fontWeight() > QFont::Medium);
    m_italic->setChecked(format.fontItalic());
    m_underline->setChecked(format.fontUnderline());
    // A point size of 0 means the format does not set one, so the document's default font is
    // shown. If that font has no point size (pointSizeF gives -1), the box stays empty.
    const double points =
        format.fontPointSize() > 0 ? format.fontPointSize() : m_editor.document()->defaultFont().pointSizeF();
    // Blocks the box's signals while its text is set from the cursor.
    const QSignalBlocker quiet(m_size);
    m_size->setEditText(points > 0 ? QString::number(points) : QString());
}

void InstructionsFormatBar::showBlockFormat()
{
    const QTextCursor cursor = m_editor.textCursor();
    // Masking keeps only the horizontal bits, so a block aligned center and top still checks
    // Center. A justified block checks none of the three.
    const Qt::Alignment alignment = cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    for (QAction* action : m_alignments->actions()) {
        const auto shown = Qt::Alignment(action->data().toInt());
        action->setChecked(shown == alignment || (shown == Qt::AlignLeft && alignment == Qt::AlignLeading));
    }
    // Checked for a block in any list, whatever its style, not only the disc lists this bar
    // creates.
    m_bullets->setChecked(cursor.currentList() != nullptr);
}

} // namespace torvel
