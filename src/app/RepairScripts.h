#pragma once

#include "dataset/AliasFile.h"

#include <QStringList>

namespace torvel {

// The wizard's two scripts for the backend of an alias, as lines:
// - the attach script makes the database reachable: SQL Server attaches the
//   database files to the local server, PostgreSQL creates the database and
//   loads the schema, SQLite creates the database file from the schema;
// - the login script creates the server login the program uses (none for
//   SQLite, which has no logins).
// A driver without scripts gets empty lists.
namespace RepairScripts {
QStringList attachScript(const AliasDefinition& alias);
QStringList loginScript(const AliasDefinition& alias);
} // namespace RepairScripts

} // namespace torvel
