#pragma once

#include "widgets/DatasetActions.h"

#include <QHash>
#include <QList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;

namespace torvel {

class DataSource;
class DatasetToolbar;
class EditStateButtons;
class TableCursor;

// What every record screen has: a toolbar with the dataset actions of its
// master data source, its own buttons, "List" and "Help"; the "List" routine
// that moves the master cursor to the record chosen in a lookup; and the
// edit-state set, the buttons ("?", add and remove line, ...) that are usable
// only while the master record is being inserted or edited.
class RecordScreen : public QWidget {
    Q_OBJECT
public:
    DatasetActions& actions() const { return *m_actions; }
    DatasetToolbar* toolbar() const { return m_toolbar; }
    QAction* listAction() const { return m_list; }
    QAction* helpAction() const { return m_help; }
    // One of the screen's own toolbar buttons by its caption ("Print", "BOM", ...).
    QAction* toolbarAction(const QString& caption) const { return m_ownActions.value(caption); }
    const QList<QWidget*>& editStateWidgets() const { return m_editStateWidgets; }

signals:
    // "About" was pressed; the main window owns the About box.
    void aboutRequested();

protected:
    RecordScreen(const QString& objectName, QWidget* parent);

    // The toolbar of one set ("WO" gives "WOToolbar", "WOFirst", ..., "WOList",
    // "WOHelp"): the chosen dataset actions, "List", the screen's own buttons
    // named in betweenListAndHelp, then "Help".
    void createToolbar(DataSource& source, const QString& setName, const QStringList& betweenListAndHelp = {},
                       const QList<DatasetActions::Kind>& kinds = DatasetActions::allKinds());
    // One more of the screen's own buttons, after the others.
    QAction* addToolbarAction(const QString& caption);
    // "About" after the other buttons; it raises aboutRequested.
    QAction* addAboutAction();

    // "List" asks choose for a key and moves the master cursor to it. No
    // answer (the list could not open its data), a null key or an empty text
    // means nothing was chosen: the cursor stays; a key that is not found
    // leaves it where it is too.
    using ListAnswer = std::optional<QVariant>;
    void setListRoutine(TableCursor& master, std::function<ListAnswer()> choose);

    // The edit-state set: disabled now, enabled while master is inserted or edited.
    void setEditStateSet(TableCursor& master, const QList<QWidget*>& widgets);

private:
    QString m_setName;
    DatasetActions* m_actions = nullptr;
    DatasetToolbar* m_toolbar = nullptr;
    QAction* m_list = nullptr;
    QAction* m_help = nullptr;
    QHash<QString, QAction*> m_ownActions;
    EditStateButtons* m_editState = nullptr;
    QList<QWidget*> m_editStateWidgets;
};

} // namespace torvel
