/*
 * Builds the program's one production connection, then the lookup tables and the five subsystem
 * objects on it, and indexes every cursor and data source registered with it by lower-cased name.
 * Two hooks tie the connection to the module: before connecting, the login is read from the local
 * settings file; after a reconnect, open detail cursors are refreshed. load() and loadWith() open
 * the connection and then the cursors, lookups first. The BOM tree table is created lazily in the
 * folder the settings came from.
 */
#include "ProductionDataModule.h"

#include "AccessData.h"
#include "BomTreeData.h"
#include "EngineeringData.h"
#include "ResourceData.h"
#include "WorkOrderData.h"
#include "WorkshopData.h"

#include "dataset/DatabaseError.h"
#include "dataset/ProgramPaths.h"

#include <QDir>
#include <QFileInfo>

namespace torvel {

ProductionDataModule::ProductionDataModule(QObject* parent)
    : QObject(parent), m_database(QStringLiteral("ProductionDM"))
{
    setObjectName(QStringLiteral("ProductionDataModule"));
    // The hook fills the SQL login and the workstation user into the connection parameters, so
    // setWorkstationUser() has to be called before load() for the name to reach the server.
    m_database.addBeforeConnect([this](Connection::Parameters& parameters) { readLocalSettings(parameters); });
    m_database.addAfterReconnect([this] { rereadDetails(); });
    // Built on the same connection as every cursor, so its statements run in the same session.
    m_deleteQuery = std::make_unique<Query>(m_database);
    // Lookups first: the other cursors' lookup fields read from them.
    m_lookups = new LookupTables(m_database, this);
    // Each lookup is registered under its own object name; registerCursor sets that name again and
    // keys it in lower case.
    for (TableCursor* lookup : m_lookups->all()) {
        registerCursor(lookup->objectName(), lookup);
    }
    m_access = new AccessData(*this);
    m_resources = new ResourceData(*this);
    m_engineering = new EngineeringData(*this);
    m_workOrders = new WorkOrderData(*this);
    m_workshop = new WorkshopData(*this);
    // Has to come last: it only sees cursors already in m_cursorsByName, so a cursor registered
    // after this point is not followed by the lookups.
    keepLookupsFresh();
}

void ProductionDataModule::keepLookupsFresh()
{
    // Lookup tables are left out, so only the subsystem cursors are handed to follow().
    QList<TableCursor*> own;
    for (TableCursor* cursor : std::as_const(m_cursorsByName)) {
        if (!m_lookups->contains(*cursor)) {
            own << cursor;
        }
    }
    m_lookups->follow(own);
}

ProductionDataModule::~ProductionDataModule() = default;

void ProductionDataModule::readLocalSettings(Connection::Parameters& parameters)
{
    const QString password = ProgramPaths::localTablePassword();
    // A DatabaseError from the program-files settings file falls back to the working-folder copy;
    // if that read throws as well, the error leaves the hook and the connect fails.
    try {
        m_localSettings = LocalSettingsFile::read(ProgramPaths::settingsFile(), password);
        // Remembers which folder the login came from, so bomTree() puts its file beside that same
        // settings file.
        m_settingsFolder = QFileInfo(ProgramPaths::settingsFile()).absolutePath();
    } catch (const DatabaseError&) {
        // The data module also finds the settings in the working folder.
        m_localSettings = LocalSettingsFile::read(ProgramPaths::workingFolderSettings(), password);
        m_settingsFolder = QFileInfo(ProgramPaths::workingFolderSettings()).absolutePath();
    }
    parameters.userName = m_localSettings.sqlUser;
    parameters.password = m_localSettings.sqlPassword;
    parameters.workstationUser = m_workstationUser;
}

void ProductionDataModule::rereadDetails()
{
    for (TableCursor* cursor : std::as_const(m_cursorsByName)) {
        TableCursor* master = cursor->master();
        // A pending line is kept as typed; its list is read on the next move.
        if (master && master->isActive() && cursor->isActive() && !cursor->isEditing()) {
            cursor->refresh();
        }
    }
}

BomTreeData& ProductionDataModule::bomTree()
{
    if (!m_bomTree) {
        // An empty folder means no settings file has been read (for example after loadWith()), so
        // the program-files settings folder is used.
        const QString folder =
            m_settingsFolder.isEmpty() ? QFileInfo(ProgramPaths::settingsFile()).absolutePath() : m_settingsFolder;
        // Created once and parented to the module; later calls return the same object.
        m_bomTree = new BomTreeData(QDir(folder).filePath(BomTreeData::fileName()), this);
    }
    return *m_bomTree;
}

void ProductionDataModule::load()
{
    m_database.open();
    openCursors();
}

void ProductionDataModule::loadWith(const AliasDefinition& definition, const Connection::Parameters& parameters)
{
    m_database.openDefinition(definition, parameters);
    // The given login and the English language are stored, so localSettings() describes this
    // connection instead of a settings file.
    m_localSettings.sqlUser = parameters.userName;
    m_localSettings.sqlPassword = parameters.password;
    m_localSettings.language = QStringLiteral("English");
    openCursors();
}

void ProductionDataModule::openCursors()
{
    // Lookups open first so the other cursors' lookup fields can read from them as soon as those
    // cursors open.
    m_lookups->open();
    m_access->open();
    m_resources->open();
    m_engineering->open();
    m_workOrders->open();
    m_workshop->open();
}

TableCursor* ProductionDataModule::findCursor(QStringView name) const
{
    // QHash::value gives nullptr for an unknown name; cursor() turns that into a DatabaseError.
    return m_cursorsByName.value(name.toString().toLower());
}

TableCursor& ProductionDataModule::cursor(QStringView name) const
{
    TableCursor* found = findCursor(name);
    if (!found) {
        throw DatabaseError(QStringLiteral("The data module has no dataset named %1.").arg(name.toString()));
    }
    return *found;
}

DataSource& ProductionDataModule::source(QStringView name) const
{
    DataSource* found = m_sourcesByName.value(name.toString().toLower());
    if (!found) {
        throw DatabaseError(QStringLiteral("The data module has no data source named %1.").arg(name.toString()));
    }
    return *found;
}

void ProductionDataModule::registerCursor(const QString& name, TableCursor* cursor)
{
    cursor->setObjectName(name);
    // The key is lower-cased so lookups ignore letter case; registering a name again replaces the
    // earlier cursor, and its object name keeps the casing given here.
    m_cursorsByName.insert(name.toLower(), cursor);
}

void ProductionDataModule::registerSource(const QString& name, DataSource* source)
{
    source->setObjectName(name);
    m_sourcesByName.insert(name.toLower(), source);
}

} // namespace torvel
