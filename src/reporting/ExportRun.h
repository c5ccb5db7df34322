#pragma once

#include "TableExporter.h"

class QWidget;

namespace torvel {

// Runs an export as the user asked for it: a progress window with Cancel
// while rows are written, the outcome through the Prompter (a message for a
// file that cannot be written, the standard error dialog for the database),
// and the file opened in the desktop's program when asked.
namespace ExportRun {
enum class Outcome { Written, Cancelled, Failed };
Outcome run(QWidget* parent, const TableExporter& exporter, const QString& path, TableRowSource& source,
            bool openWhenDone);
} // namespace ExportRun

} // namespace torvel
