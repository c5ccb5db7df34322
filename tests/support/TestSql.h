#pragma once

#include "dataset/Connection.h"
#include "dataset/FieldDef.h"

#include <QVariant>
#include <QVariantList>

namespace torvel::test {

// A field definition for the small tables the tests make themselves.
FieldDef fieldDef(const char* name, FieldType type, int size = 0, bool required = false, bool key = false);

bool isPostgres(Connection& connection);

// Runs a statement with positional parameters (none: run as it is, since
// PostgreSQL prepares no DDL); fails the test on error.
void execute(Connection& connection, const QString& statement, const QVariantList& values = {});

// The first column of the first row of a statement with positional
// parameters; empty (with a warning naming the statement) when it fails.
QVariant firstValue(Connection& connection, const QString& statement, const QVariantList& values = {});

} // namespace torvel::test
