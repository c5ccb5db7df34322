#include "FormTranslator.h"

#include "LanguageFile.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

#include <functional>
#include <memory>

namespace torvel {

namespace {

// One translatable text of a window: its key, its built-in text and how a
// translation is put in place.
struct TextSlot {
    QString key;
    QString builtIn;
    std::function<void(const QString&)> apply;
};
using TextSlots = QList<TextSlot>;

// The font of Windows-era language files carries a character set; Qt finds
// the glyphs of every script by itself, so the value is only kept in the file.
constexpr int defaultCharset = 1;

QString indexedKey(const QString& name, QLatin1String property, qsizetype index)
{
    return QStringLiteral("%1_%2[%3]").arg(name, property).arg(index);
}

QString captionKey(const QString& name) { return name + QLatin1String("_Caption"); }

void addCaption(const QString& name, QString builtIn, std::function<void(const QString&)> apply, TextSlots& texts)
{
    texts.append({captionKey(name), std::move(builtIn), std::move(apply)});
}

// Each collector looks at one kind of component and adds its texts; a
// component may match none.
using Collector = void (*)(QObject&, TextSlots&);

// Controls that show a field of the current record hold data, not a caption:
// a language file must neither replace nor record what they show. They are
// known by class name, since this layer knows no control of its own, or by
// the property FormTranslator::dataBoundProperty.
bool showsData(const QObject& object)
{
    return object.inherits("torvel::DataLabel") || object.property(FormTranslator::dataBoundProperty).toBool();
}

void collectLabel(QObject& object, TextSlots& texts)
{
    if (showsData(object)) {
        return;
    }
    if (auto* label = qobject_cast<QLabel*>(&object)) {
        addCaption(label->objectName(), label->text(), [label](const QString& t) { label->setText(t); }, texts);
    }
}

void collectButton(QObject& object, TextSlots& texts)
{
    auto* button = qobject_cast<QAbstractButton*>(&object);
    if (!button) {
        return;
    }
    // A tool button showing an action takes its caption from the action.
    if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->defaultAction()) {
        return;
    }
    addCaption(button->objectName(), button->text(), [button](const QString& t) { button->setText(t); }, texts);
}

void collectGroupBox(QObject& object, TextSlots& texts)
{
    if (auto* group = qobject_cast<QGroupBox*>(&object)) {
        addCaption(group->objectName(), group->title(), [group](const QString& t) { group->setTitle(t); }, texts);
    }
}

void collectDockWidget(QObject& object, TextSlots& texts)
{
    if (auto* dock = qobject_cast<QDockWidget*>(&object)) {
        addCaption(dock->objectName(), dock->windowTitle(), [dock](const QString& t) { dock->setWindowTitle(t); },
                   texts);
    }
}

void collectAction(QObject& object, TextSlots& texts)
{
    auto* action = qobject_cast<QAction*>(&object);
    if (!action || action->isSeparator() || qobject_cast<QMenuBar*>(action->parent())) {
        return;
    }
    addCaption(action->objectName(), action->text(), [action](const QString& t) { action->setText(t); }, texts);
}

void collectTabs(QObject& object, TextSlots& texts)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(&object)) {
        for (int i = 0; i < tabs->count(); ++i) {
            texts.append({indexedKey(tabs->objectName(), QLatin1String("Tabs"), i), tabs->tabText(i),
                          [tabs, i](const QString& t) { tabs->setTabText(i, t); }});
        }
    } else if (auto* bar = qobject_cast<QTabBar*>(&object)) {
        for (int i = 0; i < bar->count(); ++i) {
            texts.append({indexedKey(bar->objectName(), QLatin1String("Tabs"), i), bar->tabText(i),
                          [bar, i](const QString& t) { bar->setTabText(i, t); }});
        }
    }
}

void collectItems(QObject& object, TextSlots& texts)
{
    if (auto* combo = qobject_cast<QComboBox*>(&object)) {
        // Items that come from a data model are data, not captions; so are
        // the items of a box one may also type into (user names, filter
        // values): they are values the program compares or stores as shown.
        if (!qobject_cast<QStandardItemModel*>(combo->model()) || combo->isEditable() || showsData(*combo)) {
            return;
        }
        for (int i = 0; i < combo->count(); ++i) {
            texts.append({indexedKey(combo->objectName(), QLatin1String("Items"), i), combo->itemText(i),
                          [combo, i](const QString& t) { combo->setItemText(i, t); }});
        }
    } else if (auto* list = qobject_cast<QListWidget*>(&object)) {
        for (int i = 0; i < list->count(); ++i) {
            texts.append({indexedKey(list->objectName(), QLatin1String("Items"), i), list->item(i)->text(),
                          [list, i](const QString& t) { list->item(i)->setText(t); }});
        }
    }
}

void collectColumnCaptions(QObject& object, TextSlots& texts)
{
    const QVariant hook = object.property(FormTranslator::columnCaptionsProperty);
    if (hook.isValid()) {
        const QStringList captions = hook.toStringList();
        QObject* target = &object;
        for (qsizetype i = 0; i < captions.size(); ++i) {
            texts.append({indexedKey(object.objectName(), QLatin1String("ColumnsCaption"), i), captions.at(i),
                          [target, i](const QString& t) {
                              QStringList current = target->property(FormTranslator::columnCaptionsProperty).toStringList();
                              if (i < current.size()) {
                                  current[i] = t;
                                  target->setProperty(FormTranslator::columnCaptionsProperty, current);
                              }
                          }});
        }
        return;
    }
    auto* view = qobject_cast<QAbstractItemView*>(&object);
    if (!view || !(qobject_cast<QTableView*>(view) || qobject_cast<QTreeView*>(view)) || !view->model()) {
        return;
    }
    QAbstractItemModel* model = view->model();
    for (int i = 0; i < model->columnCount(); ++i) {
        texts.append({indexedKey(view->objectName(), QLatin1String("ColumnsCaption"), i),
                      model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString(),
                      [model, i](const QString& t) { model->setHeaderData(i, Qt::Horizontal, t, Qt::DisplayRole); }});
    }
}

constexpr Collector collectors[] = {
    collectLabel, collectButton, collectGroupBox, collectDockWidget,
    collectAction, collectTabs, collectItems, collectColumnCaptions,
};

// A window of its own (a dialog, a menu, a popup) has its own section.
bool isOwnWindow(const QObject& object)
{
    return object.isWidgetType() && static_cast<const QWidget&>(object).isWindow();
}

// Compound controls whose children are their own inner parts (scroll
// buttons, editors, headers), never components of the window. A widget that
// offers its column titles itself is one too (a grid and its inner views).
bool hasInnerPartsOnly(const QObject& object)
{
    return object.property(FormTranslator::columnCaptionsProperty).isValid()
           || qobject_cast<const QTabBar*>(&object) || qobject_cast<const QComboBox*>(&object)
           || qobject_cast<const QAbstractSpinBox*>(&object) || qobject_cast<const QAbstractItemView*>(&object)
           || qobject_cast<const QCalendarWidget*>(&object) || qobject_cast<const QLineEdit*>(&object)
           || qobject_cast<const QTextEdit*>(&object) || qobject_cast<const QPlainTextEdit*>(&object);
}

void collectChildren(QObject& parent, TextSlots& texts)
{
    for (QObject* child : parent.children()) {
        if (isOwnWindow(*child)) {
            continue;
        }
        const QString name = child->objectName();
        // Qt names its own inner parts "qt_..."; they are no components of ours.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))
            && !name.startsWith(QLatin1String("_q_"))) {
            for (Collector collect : collectors) {
                collect(*child, texts);
            }
        }
        if (!hasInnerPartsOnly(*child)) {
            collectChildren(*child, texts);
        }
    }
}

QString windowName(const QWidget& window, const QString& section)
{
    if (!window.objectName().isEmpty()) {
        return window.objectName();
    }
    return section.startsWith(QLatin1Char('T')) ? section.mid(1) : section;
}

void collectWindow(QWidget& window, const QString& name, const std::shared_ptr<QFont>& font, TextSlots& texts)
{
    QWidget* target = &window;
    addCaption(name, window.windowTitle(), [target](const QString& t) { target->setWindowTitle(t); }, texts);
    texts.append({name + QLatin1String("_FontName"), font->family(),
                  [font](const QString& t) {
                      if (!t.trimmed().isEmpty()) {
                          font->setFamily(t.trimmed());
                      }
                  }});
    const int size = font->pointSizeF() > 0 ? qRound(font->pointSizeF()) : 0;
    texts.append({name + QLatin1String("_FontSize"), QString::number(size),
                  [font](const QString& t) {
                      bool ok = false;
                      const int points = t.trimmed().toInt(&ok);
                      if (ok && points > 0) {
                          font->setPointSize(points);
                      }
                  }});
    // Read and kept on the window for whoever asks; the texts themselves are
    // Unicode from the UTF-8 file, so no character set can turn them into "?".
    texts.append({name + QLatin1String("_FontCharset"), QString::number(defaultCharset), [target](const QString& t) {
                      bool ok = false;
                      const int charset = t.trimmed().toInt(&ok);
                      if (ok && charset >= 0 && charset <= 255) {
                          target->setProperty(FormTranslator::fontCharsetProperty, charset);
                      }
                  }});
}

} // namespace

FormTranslator::FormTranslator(QString section, WrittenTexts written)
    : m_section(std::move(section)), m_written(written)
{
}

void FormTranslator::translate(QWidget& window, LanguageFile& file) const
{
    auto font = std::make_shared<QFont>(window.font());
    const QFont builtInFont = *font;
    TextSlots texts;
    collectWindow(window, windowName(window, m_section), font, texts);
    collectChildren(window, texts);

    for (const TextSlot& slot : texts) {
        if (const auto value = file.value(m_section, slot.key)) {
            slot.apply(LanguageFile::usableText(*value));
        } else {
            file.setValue(m_section, slot.key,
                          m_written == WrittenTexts::Bracketed ? LanguageFile::bracketed(slot.builtIn) : slot.builtIn);
        }
    }
    if (*font != builtInFont) {
        window.setFont(*font);
    }
}

bool FormTranslator::translateFile(QWidget& window, const QString& path, QString* errorMessage) const
{
    LanguageFile file(path);
    const bool read = file.load();
    translate(window, file);
    const bool written = read && file.saveIfModified(); // never overwrite a file that could not be read
    if (!written && errorMessage) {
        *errorMessage = file.errorString();
    }
    return written;
}

} // namespace torvel
