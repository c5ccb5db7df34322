/*
 * Builds what record screens share: the toolbar of dataset actions and named screen actions, the
 * List action that locates a chosen key on the master cursor, and the widgets enabled only while
 * the master record is inserted or edited.
 */
#include "RecordScreen.h"

#include "dataset/TableCursor.h"
#include "widgets/DatasetToolbar.h"
#include "widgets/EditStateButtons.h"
#include "widgets/ErrorBoundary.h"

#include <QAction>

namespace torvel {

namespace {
bool isNothingChosen(const QVariant& key)
{
    // A key that is an empty string counts as nothing chosen, just like a null one.
    return key.isNull() || (key.typeId() == QMetaType::QString && key.toString().isEmpty());
}
} // namespace

RecordScreen::RecordScreen(const QString& objectName, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
}

void RecordScreen::createToolbar(DataSource& source, const QString& setName, const QStringList& betweenListAndHelp,
                                 const QList<DatasetActions::Kind>& kinds)
{
    // Stored before the loop because addToolbarAction names each action setName plus caption; the
    // toolbar must exist before addToolbarAction, addAboutAction or setListRoutine are called.
    m_setName = setName;
    m_actions = new DatasetActions(source, setName, this);
    m_toolbar = new DatasetToolbar(this);
    m_toolbar->setObjectName(setName + QStringLiteral("Toolbar"));
    m_toolbar->addDatasetActions(*m_actions, kinds);
    m_list = m_toolbar->addScreenAction(setName + QStringLiteral("List"), QStringLiteral("List"));
    for (const QString& caption : betweenListAndHelp) {
        addToolbarAction(caption);
    }
    m_help = m_toolbar->addScreenAction(setName + QStringLiteral("Help"), QStringLiteral("Help"));
}

QAction* RecordScreen::addToolbarAction(const QString& caption)
{
    QAction* action = m_toolbar->addScreenAction(m_setName + caption, caption);
    // A repeated caption replaces the earlier entry, so toolbarAction finds the last action added
    // under it.
    m_ownActions.insert(caption, action);
    return action;
}

QAction* RecordScreen::addAboutAction()
{
    QAction* about = addToolbarAction(QStringLiteral("About"));
    connect(about, &QAction::triggered, this, &RecordScreen::aboutRequested);
    return about;
}

void RecordScreen::setListRoutine(TableCursor& master, std::function<ListAnswer()> choose)
{
    // master is held by reference, so the cursor must outlive the List action's connection.
    connect(m_list, &QAction::triggered, this, [&master, choose = std::move(choose)] {
        runAtBoundary([&] {
            const ListAnswer key = choose();
            if (key && !isNothingChosen(*key)) {
                master.locate(*key);
            }
        });
    });
}

void RecordScreen::setEditStateSet(TableCursor& master, const QList<QWidget*>& widgets)
{
    m_editStateWidgets = widgets;
    m_editState = new EditStateButtons(master, this);
    m_editState->add(widgets);
}

} // namespace torvel
