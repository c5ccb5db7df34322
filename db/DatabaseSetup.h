#pragma once

#include "dataset/Connection.h"

#include <functional>

namespace torvel {

// Creates the production schema and fills it. The program itself never
// creates the schema; torvel-setup and the tests do.
namespace DatabaseSetup {
// Creates schema dbo (PostgreSQL) and every table, for the connection's backend.
void createSchema(Connection& connection);
// The demo factory; scale multiplies parts, work orders and feedback records.
// progress(done, total) is called now and then on long loads.
void loadDemoData(Connection& connection, int scale = 1,
                  const std::function<void(int, int)>& progress = {});
} // namespace DatabaseSetup

} // namespace torvel
