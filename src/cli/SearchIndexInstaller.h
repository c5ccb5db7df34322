#pragma once

#include "DemoInstaller.h"
#include "SetupOptions.h"

namespace torvel {

// "torvel-setup search-index": adds the parts' search index to the database
// of a workstation set up before there was one, or fills it anew. The
// database is the one the workstation's alias names, reached with the login
// the program itself uses.
class SearchIndexInstaller {
public:
    // Throws SetupError: BadArguments when DIR is no workstation, Failed
    // (with the server's message) when the database refuses.
    static void run(const SetupOptions& options, const DemoInstaller::Report& report);
};

} // namespace torvel
