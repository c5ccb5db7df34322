#pragma once

#include "LookupTables.h"

#include "dataset/Connection.h"
#include "dataset/DataSource.h"
#include "dataset/LocalSettingsFile.h"
#include "dataset/Query.h"
#include "dataset/TableCursor.h"

#include <QHash>
#include <QObject>
#include <memory>

namespace torvel {

class AccessData;
class WorkOrderData;
class WorkshopData;
class EngineeringData;
class ResourceData;
class BomTreeData;

// The data module: owns the production connection and every cursor, query
// and data source of the program. Screens bind to these; the handlers of
// each subsystem are bound to the cursors' events by that subsystem.
// Every cursor and source is also reachable by its name (the guard table and
// the language files name them).
class ProductionDataModule : public QObject {
    Q_OBJECT
public:
    explicit ProductionDataModule(QObject* parent = nullptr);
    ~ProductionDataModule() override;

    // Connects ProductionDatabase with the login of LocalSettings.DB (the
    // program-files path, else the working folder) and opens the cursors.
    // Throws DatabaseError.
    void load();
    // The same on an explicit database (tests, tools).
    void loadWith(const AliasDefinition& definition, const Connection::Parameters& parameters);

    Connection& productionDatabase() { return m_database; }
    // The person signed in, named in the server's list of sessions
    // ("Torvel <user>@<workstation>"); set before load().
    void setWorkstationUser(const QString& user) { m_workstationUser = user; }
    // The general statement query for cascading deletes and line clearing.
    Query& deleteQuery() { return *m_deleteQuery; }
    const LocalSettings& localSettings() const { return m_localSettings; }

    LookupTables& lookups() { return *m_lookups; }
    AccessData& access() { return *m_access; }
    WorkOrderData& workOrders() { return *m_workOrders; }
    WorkshopData& workshop() { return *m_workshop; }
    EngineeringData& engineering() { return *m_engineering; }
    ResourceData& resources() { return *m_resources; }
    // The workstation's BOM tree working table, BOMTree.db beside the
    // LocalSettings.DB the login was read from; opened (and created) on first use.
    BomTreeData& bomTree();

    // By name ("WOTable", "WODS"), letter case ignored; throws DatabaseError when unknown.
    TableCursor& cursor(QStringView name) const;
    DataSource& source(QStringView name) const;
    TableCursor* findCursor(QStringView name) const;
    void registerCursor(const QString& name, TableCursor* cursor);
    void registerSource(const QString& name, DataSource* source);
    const QHash<QString, TableCursor*>& cursors() const { return m_cursorsByName; }

private:
    void readLocalSettings(Connection::Parameters& parameters);
    // Every cursor's writes and refreshes keep the lookup tables it reads current.
    void keepLookupsFresh();
    void openCursors();
    // After a reconnect, detail lists emptied by the lost connection read the
    // lines of their master's record again.
    void rereadDetails();

    Connection m_database;
    LocalSettings m_localSettings;
    std::unique_ptr<Query> m_deleteQuery;
    QHash<QString, TableCursor*> m_cursorsByName;
    QHash<QString, DataSource*> m_sourcesByName;
    LookupTables* m_lookups = nullptr;
    AccessData* m_access = nullptr;
    WorkOrderData* m_workOrders = nullptr;
    WorkshopData* m_workshop = nullptr;
    EngineeringData* m_engineering = nullptr;
    ResourceData* m_resources = nullptr;
    QString m_settingsFolder;
    QString m_workstationUser;
    BomTreeData* m_bomTree = nullptr;
};

} // namespace torvel
