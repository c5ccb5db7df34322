/*
 * Reads and writes the aliases INI file through QSettings. Lookups open the file on each call and
 * read one alias section, the [Paths] system folder or a driver's [Wizard] tool, filling in
 * defaults for what the file leaves out. Writers change only the keys they own, sync at once and
 * throw DatabaseError when QSettings reports a write error. Because no QSettings object is kept
 * between calls, each read sees whatever the last write left on disk.
 */
#include "AliasFile.h"

#include "DatabaseError.h"

#include <QFileInfo>
#include <QSettings>

namespace torvel {

AliasFile::AliasFile(QString path) : m_path(std::move(path)) {}

bool AliasFile::exists() const { return QFileInfo::exists(m_path); }

// The group test ignores case, so an alias spelled "documentsql" passes it even though the section
// reads "[DocumentSQL]".
AliasDefinition AliasFile::alias(const QString& name) const
{
    if (!exists()) {
        throw DatabaseError(QStringLiteral("The aliases file '%1' does not exist.").arg(m_path));
    }
    QSettings ini(m_path, QSettings::IniFormat);
    if (!ini.childGroups().contains(name, Qt::CaseInsensitive)) {
        throw DatabaseError(QStringLiteral("The database alias '%1' is not defined in '%2'.").arg(name, m_path));
    }
    ini.beginGroup(name);
    AliasDefinition def;
    def.name = name;
    // A section with no Driver key is taken as SQLite.
    def.driver = ini.value(QStringLiteral("Driver"), QStringLiteral("QSQLITE")).toString();
    def.database = ini.value(QStringLiteral("Database")).toString();
    def.host = ini.value(QStringLiteral("Host")).toString();
    bool ok = false;
    // An empty or non-numeric Port fails toInt, so it becomes -1; writeAlias writes a port of zero
    // or less as empty text, which reads back as -1 again.
    const int port = ini.value(QStringLiteral("Port")).toInt(&ok);
    def.port = ok ? port : -1;
    def.options = ini.value(QStringLiteral("Options")).toString();
    return def;
}

QString AliasFile::systemFolder(const QString& fallback) const
{
    if (!exists()) {
        return fallback;
    }
    QSettings ini(m_path, QSettings::IniFormat);
    // A SystemFolder key that is missing or empty gives the fallback, the same result as a missing
    // file.
    const QString folder = ini.value(QStringLiteral("Paths/SystemFolder")).toString();
    return folder.isEmpty() ? fallback : folder;
}

namespace {
// One built-in query tool per driver, used before the [Wizard] section is consulted.
struct DefaultTool {
    const char* driver;
    const char* program;
    const char* arguments;
};

// What a workstation of each kind usually has; the [Wizard] section overrides it.
constexpr DefaultTool defaultTools[] = {
    {"QODBC", "sqlcmd", R"(-E -S "(local)\msde" -i {script} -o {log})"},
    {"QPSQL", "psql", "-X -v ON_ERROR_STOP=1 -d postgres -f {script} -o {log}"},
};

// Builds the INI key inside [Wizard], for example driver "QPSQL" with "Program" gives
// "Wizard/QPSQL.Program".
QString wizardKey(const QString& driver, const char* name)
{
    return QStringLiteral("Wizard/%1.%2").arg(driver, QLatin1String(name));
}
} // namespace

WizardTool AliasFile::wizardTool(const QString& driver) const
{
    WizardTool tool;
    // A driver not in the table starts with an empty program and arguments, and keeps the struct's
    // default timeout.
    for (const DefaultTool& known : defaultTools) {
        if (driver == QLatin1String(known.driver)) {
            tool.program = QString::fromLatin1(known.program);
            tool.arguments = QString::fromLatin1(known.arguments);
        }
    }
    // Without the file the built-in defaults are the whole answer, so the wizard still works on a
    // bare workstation.
    if (!exists()) {
        return tool;
    }
    const QSettings ini(m_path, QSettings::IniFormat);
    tool.program = ini.value(wizardKey(driver, "Program"), tool.program).toString();
    // An unquoted value with commas comes back as a list: put it together again.
    const QVariant arguments = ini.value(wizardKey(driver, "Arguments"), tool.arguments);
    tool.arguments = arguments.typeId() == QMetaType::QStringList
        ? arguments.toStringList().join(QLatin1Char(','))
        : arguments.toString();
    bool ok = false;
    // A Timeout that is missing, not a number, zero or negative keeps the current timeout, which
    // is the struct's default.
    const int timeout = ini.value(wizardKey(driver, "Timeout")).toInt(&ok);
    if (ok && timeout > 0) {
        tool.timeoutSeconds = timeout;
    }
    return tool;
}

void AliasFile::writeAlias(const AliasDefinition& def) const
{
    QSettings ini(m_path, QSettings::IniFormat);
    // Removing the section first drops keys the definition does not write, so an old section
    // cannot leave stray entries behind in the new one.
    ini.remove(def.name);
    ini.beginGroup(def.name);
    ini.setValue(QStringLiteral("Driver"), def.driver);
    ini.setValue(QStringLiteral("Database"), def.database);
    ini.setValue(QStringLiteral("Host"), def.host);
    ini.setValue(QStringLiteral("Port"), def.port > 0 ? QString::number(def.port) : QString());
    ini.setValue(QStringLiteral("Options"), def.options);
    ini.endGroup();
    // sync() forces the write now, so status() reports a failure before the method returns instead
    // of silently losing the change later.
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        throw DatabaseError(QStringLiteral("The aliases file '%1' could not be written.").arg(m_path));
    }
}

void AliasFile::writeWizardTool(const QString& driver, const WizardTool& tool) const
{
    QSettings ini(m_path, QSettings::IniFormat);
    // Only this driver's three keys change; the keys of other drivers in [Wizard] stay as they
    // are.
    ini.setValue(wizardKey(driver, "Program"), tool.program);
    ini.setValue(wizardKey(driver, "Arguments"), tool.arguments);
    ini.setValue(wizardKey(driver, "Timeout"), tool.timeoutSeconds);
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        throw DatabaseError(QStringLiteral("The aliases file '%1' could not be written.").arg(m_path));
    }
}

void AliasFile::writeSystemFolder(const QString& folder) const
{
    QSettings ini(m_path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("Paths/SystemFolder"), folder);
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        throw DatabaseError(QStringLiteral("The aliases file '%1' could not be written.").arg(m_path));
    }
}

} // namespace torvel
