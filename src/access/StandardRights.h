#pragma once

namespace torvel {

class MessageTable;
class TableCursor;

// Gives a user without any rights row the standard rows: "Read only" for
// each area (and one more row with the empty material-planning area), so a
// new user can log in and read but change nothing until the administrator
// raises the levels.
class StandardRights {
public:
    // Does nothing unless the rights cursor is open, the current user has a
    // name that fits the rights rows and has no rights row at all. Each row is posted on its own; a row
    // the database refuses is dropped without a message and the next one is
    // still tried. Returns the number of rows stored.
    static int addIfMissing(TableCursor& users, TableCursor& rights, const MessageTable& messages);
};

} // namespace torvel
