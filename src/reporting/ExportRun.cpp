/*
 * Runs one export behind a modal progress window. The write callback reports the row count, keeps
 * the window responsive and stops the export on Cancel. Export and database errors are shown
 * through the Prompter and reported as Failed; other exceptions propagate. On success the written
 * file may be opened with the desktop's default program.
 */
#include "ExportRun.h"

#include "ExportError.h"

#include "dataset/DatabaseError.h"
#include "widgets/Prompter.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProgressDialog>
#include <QUrl>

namespace torvel::ExportRun {

Outcome run(QWidget* parent, const TableExporter& exporter, const QString& path, TableRowSource& source,
            bool openWhenDone)
{
    // A range of 0 to 0 gives a busy indicator, since the total row count is not known.
    QProgressDialog progress(QCoreApplication::translate("torvel::ExportRun", "Exporting..."),
                             QCoreApplication::translate("torvel::ExportRun", "Cancel"), 0, 0, parent);
    progress.setObjectName(QStringLiteral("ExportProgress"));
    progress.setWindowModality(Qt::WindowModal);
    // The window appears only if the export is still running after half a second.
    progress.setMinimumDuration(500);
    const auto report = [&progress](qint64 rows) {
        progress.setLabelText(QCoreApplication::translate("torvel::ExportRun", "%1 rows written").arg(rows));
        // Calling setValue lets the dialog show once the minimum duration has passed.
        // processEvents lets a click on Cancel be seen before the callback returns false to stop
        // the writer.
        progress.setValue(0);
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };
    try {
        // A writer that returns false was cancelled through the callback.
        if (!exporter.write(path, source, report)) {
            return Outcome::Cancelled;
        }
    } catch (const ExportError& error) {
        Prompter::current().message(error.message(), Prompter::Icon::Error);
        return Outcome::Failed;
    } catch (const DatabaseError& error) {
        Prompter::current().error(error);
        return Outcome::Failed;
    }
    // The progress window is closed before the exported file is opened.
    progress.reset();
    if (openWhenDone && exporter.format() != ExportFormat::Clipboard) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    return Outcome::Written;
}

} // namespace torvel::ExportRun
