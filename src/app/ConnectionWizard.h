#pragma once

#include <QString>

class QWidget;

namespace torvel {

// The repair of the database connection, run when the login window cannot
// connect: connect ConnectionDB; when that fails, run the attach script
// silently and connect again; only when the database is still out of reach
// show the wizard window (modally, through the prompter) for the user to
// edit the script and run it. Returns whether ConnectionDB was connected in
// the end; the login window tries its own connection afterwards either way.
namespace ConnectionWizard {
bool run(QWidget* parent = nullptr, const QString& aliasesFile = {});
} // namespace ConnectionWizard

} // namespace torvel
