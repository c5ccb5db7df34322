#include "AliasFile.h"

#include "DatabaseError.h"

#include <QFileInfo>
#include <QSettings>

namespace torvel {

AliasFile::AliasFile(QString path) : m_path(std::move(path)) {}

bool AliasFile::exists() const { return QFileInfo::exists(m_path); }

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
    def.driver = ini.value(QStringLiteral("Driver"), QStringLiteral("QSQLITE")).toString();
    def.database = ini.value(QStringLiteral("Database")).toString();
    def.host = ini.value(QStringLiteral("Host")).toString();
    bool ok = false;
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
    const QString folder = ini.value(QStringLiteral("Paths/SystemFolder")).toString();
    return folder.isEmpty() ? fallback : folder;
}

void AliasFile::writeAlias(const AliasDefinition& def) const
{
    QSettings ini(m_path, QSettings::IniFormat);
    ini.remove(def.name);
    ini.beginGroup(def.name);
    ini.setValue(QStringLiteral("Driver"), def.driver);
    ini.setValue(QStringLiteral("Database"), def.database);
    ini.setValue(QStringLiteral("Host"), def.host);
    ini.setValue(QStringLiteral("Port"), def.port > 0 ? QString::number(def.port) : QString());
    ini.setValue(QStringLiteral("Options"), def.options);
    ini.endGroup();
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
