#pragma once

namespace torvel {

class MessageTable;
class ProductionDataModule;

// The rules of the users table: standard rights rows for a user who has
// none, and a user's delete that takes the rights rows along and never
// removes the built-in "Admin".
class UserRightsHandlers {
public:
    // The message table must outlive the data module.
    static void bind(ProductionDataModule& module, const MessageTable& messages);
};

} // namespace torvel
