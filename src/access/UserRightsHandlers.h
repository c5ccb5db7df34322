#pragma once

namespace torvel {

class MessageTable;
class ProductionDataModule;

// The rules of the users table: standard rights rows for a user who has
// none, a user's delete that takes the rights rows along and never removes
// the built-in "Admin", and no user name longer than the rights rows can
// hold (their rows would never match the user, or would match another).
class UserRightsHandlers {
public:
    // The message table must outlive the data module.
    static void bind(ProductionDataModule& module, const MessageTable& messages);
    // The longest user name the rights rows hold, narrower than the user table's.
    static int userNameWidth(ProductionDataModule& module);
};

} // namespace torvel
