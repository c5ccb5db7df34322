/*
 * Sets up the login window's own connection and two read-only cursors, one over the user table and
 * one over its rights rows, with the rights cursor linked to the user cursor as its detail. open()
 * lets a before-connect hook fill the server login from the local settings file. openWith()
 * connects on a given definition and builds the settings from the parameters it is handed. Both
 * paths end by opening the user cursor and then the rights cursor.
 */
#include "LoginDatabase.h"

#include "dataset/ProgramPaths.h"

namespace torvel {

namespace {
// Every column is a non-key column unless key is passed, so only the user cursor's UserName is
// marked as key.
FieldDef column(const char* name, FieldType type, int size, bool key = false)
{
    FieldDef def;
    def.name = QString::fromLatin1(name);
    def.type = type;
    def.size = size;
    def.key = key;
    return def;
}
} // namespace

LoginDatabase::LoginDatabase() : m_connection(QStringLiteral("MDM"))
{
    // The settings file is read only when the connection asks for its parameters, not at
    // construction, so m_settings stays empty until a connect runs.
    m_connection.addBeforeConnect([this](Connection::Parameters& parameters) { readSettings(parameters); });

    // Only the columns the login reads, with the widths it reads them in.
    m_authorityTable = std::make_unique<TableCursor>(m_connection, QStringLiteral("dbo.User"));
    m_authorityTable->setObjectName(QStringLiteral("AuthorityTable"));
    m_authorityTable->addField(column("UserName", FieldType::String, 50, true));
    m_authorityTable->addField(column("Password", FieldType::String, 10));
    m_authorityTable->setReadOnly(true);

    m_authorityDetailTable = std::make_unique<TableCursor>(m_connection, QStringLiteral("dbo.ProductionAuthority"));
    m_authorityDetailTable->setObjectName(QStringLiteral("AuthorityDetailTable"));
    // The rights rows hold only 25 characters of user name against 50 in the user table, and
    // UserRightsHandlers reads this narrower width from the field.
    m_authorityDetailTable->addField(column("UserName", FieldType::String, 25));
    m_authorityDetailTable->addField(column("ScreenName", FieldType::String, 50));
    m_authorityDetailTable->addField(column("Authority", FieldType::String, 50));
    m_authorityDetailTable->addField(column("Visible", FieldType::Blob, 1));
    // Links this cursor's UserName to the user cursor's UserName as master and detail.
    m_authorityDetailTable->setMaster(*m_authorityTable, {QStringLiteral("UserName")}, {QStringLiteral("UserName")});
    m_authorityDetailTable->setReadOnly(true);
}

LoginDatabase::~LoginDatabase()
{
    // Cursors go before the connection they read through.
    m_authorityDetailTable.reset();
    m_authorityTable.reset();
}

void LoginDatabase::readSettings(Connection::Parameters& parameters)
{
    m_settings = LocalSettingsFile::read(ProgramPaths::settingsFile(), ProgramPaths::localTablePassword());
    parameters.userName = m_settings.sqlUser;
    parameters.password = m_settings.sqlPassword;
}

void LoginDatabase::open()
{
    m_connection.open();
    openTables();
}

void LoginDatabase::openWith(const AliasDefinition& definition, const Connection::Parameters& parameters)
{
    m_connection.openDefinition(definition, parameters);
    // Starts from empty settings, so nothing from an earlier read carries over, and fixes the
    // language to English on this path.
    m_settings = LocalSettings{};
    m_settings.sqlUser = parameters.userName;
    m_settings.sqlPassword = parameters.password;
    m_settings.language = QStringLiteral("English");
    openTables();
}

void LoginDatabase::openTables()
{
    // The master is opened before its detail.
    m_authorityTable->open();
    m_authorityDetailTable->open();
}

} // namespace torvel
