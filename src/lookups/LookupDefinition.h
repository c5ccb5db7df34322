#pragma once

#include "dataset/FieldDef.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace torvel {

// One column of a lookup grid: the field shown and its heading (empty: the
// field name). A fixed statement's column may say its type where the server
// returns it as text (dates on SQLite), so the list writes it as forms do.
struct LookupColumn {
    QString field;
    QString caption;
    std::optional<FieldType> type = std::nullopt;
};

// Everything that tells one pick-a-record dialog from another. The dialogs of
// the family differ only in these values; LookupDialog does the rest.
struct LookupDefinition {
    enum class Result {
        Code,  // the key field as text; nothing chosen gives the empty text
        Id,    // the key field as an integer; nothing chosen (or a row not yet stored) gives 0
    };

    QString formName;        // the window's objectName, the language files' window name
    QString caption;
    QString table;           // a production table, e.g. "dbo.Equipment" ...
    QStringList statement;   // ... or a fixed SELECT, line by line
    // A fixed SELECT that lists each row of this table once, the others
    // joined to it by their keys: while no column filter is set the list is
    // counted from this table alone, not by running the whole join.
    QString onePerRowOf;
    QList<LookupColumn> columns;
    QString keyField;
    Result result = Result::Code;
    bool pickByDoubleClick = true;
    bool selectButton = false;
    bool editable = false;       // in-place edits and a new-row line
    QString sortField;           // column sorted ascending when the dialog opens
    bool filterAndGroup = false; // column filter drop-downs and the group-by box
    bool resizable = false;
    QSize size = QSize(560, 380);
};

} // namespace torvel
