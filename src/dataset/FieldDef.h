#pragma once

#include <QString>
#include <QVariant>

namespace torvel {

enum class FieldType { String, Memo, SmallInt, Integer, Float, DateTime, Boolean, Blob };

enum class FieldKind {
    Data,       // a column of the cursor's table
    Lookup,     // display-only name read from a lookup cursor
    Calculated  // filled by the cursor's calcFields event
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;            // characters for String, bytes for Blob; 0 = unlimited
    bool required = false;   // post refuses "Field '%s' must have a value"
    bool key = false;        // part of the primary key
    bool identity = false;   // assigned by the server, re-read after post
    bool readOnly = false;
};

} // namespace torvel
