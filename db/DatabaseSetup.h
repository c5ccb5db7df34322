#pragma once

#include "dataset/Connection.h"

#include <functional>

namespace torvel {

// Creates the production schema and fills it. The program itself never
// creates the schema; torvel-setup and the tests do.
namespace DatabaseSetup {
// Creates schema dbo (PostgreSQL) and every table, for the connection's
// backend, in one transaction. Throws DatabaseError with the server's message.
void createSchema(Connection& connection);
// Adds the parts' search index (completion by any part of a code or name) to
// a database made before it, or fills it anew. Throws DatabaseError.
void addSearchIndex(Connection& connection);
// The demo factory; scale multiplies parts, work orders and feedback records.
// progress(done, total) is called now and then on long loads.
void loadDemoData(Connection& connection, int scale = 1,
                  const std::function<void(int, int)>& progress = {});
// The tables of schema dbo that exist in the connected database.
QStringList existingTables(Connection& connection);
// PostgreSQL: drops schema dbo with everything in it. Not offered for SQLite,
// whose database is a file of its own.
void dropSchema(Connection& connection);
} // namespace DatabaseSetup

} // namespace torvel
