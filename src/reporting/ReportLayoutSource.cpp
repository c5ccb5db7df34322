/*
 * Finds the layout a report prints with: a file named for the report and the interface language
 * inside a Reports folder, or else the layout compiled into the program's resources.
 * reportsFolder() gives a folder to pass to choose(). choose() calls fileFor() to build the file
 * name, and falls back to builtIn() when that file is absent or cannot be read.
 */
#include "ReportLayoutSource.h"

#include "ReportLayoutError.h"
#include "ReportLayoutReader.h"

#include "dataset/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the resource registration sits in a
// function at file scope and builtIn() calls it.
static void initReportResources() { Q_INIT_RESOURCE(reports); }

namespace torvel {

const QStringList& ReportLayoutSource::languages()
{
    // Built once, on the first call; the returned reference stays valid for the rest of the run.
    static const QStringList names{
        QStringLiteral("English"), QStringLiteral("Spanish"), QStringLiteral("Turkish"), QStringLiteral("German"),
        QStringLiteral("French"),  QStringLiteral("Italian"), QStringLiteral("Russian"),
    };
    return names;
}

QString ReportLayoutSource::fileFor(const QString& report, const QString& language, const QString& folder)
{
    // Compared exactly, as the language file names are.
    if (!languages().contains(language)) {
        return {};
    }
    // For report "Invoice", language "German" and folder "/r", this gives "/r/Invoice.German.xml".
    return QDir(folder).filePath(QStringLiteral("%1.%2.xml").arg(report, language));
}

QString ReportLayoutSource::reportsFolder()
{
    const QString installed = QDir(ProgramPaths::programFilesDir()).filePath(QStringLiteral("Torvel/Reports"));
    if (QFileInfo(installed).isDir()) {
        return installed;
    }
    // This fallback folder is returned without checking that it exists.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Reports"));
}

ReportLayout ReportLayoutSource::builtIn(const QString& report)
{
    initReportResources();
    return ReportLayoutReader::readFile(QStringLiteral(":/reports/%1.xml").arg(report));
}

ReportLayoutSource::Choice ReportLayoutSource::choose(const QString& report, const QString& language,
                                                      const QString& folder)
{
    Choice choice;
    const QString file = fileFor(report, language, folder);
    // An unknown language gives an empty name, which goes straight to the built-in layout and
    // leaves problem empty, as does a file that does not exist.
    if (!file.isEmpty() && QFile::exists(file)) {
        try {
            choice.layout = ReportLayoutReader::readFile(file);
            choice.file = file;
            return choice;
        } catch (const ReportLayoutError& error) {
            choice.problem = error.message();
        }
    }
    // A ReportLayoutError thrown while reading the built-in layout is not caught here and leaves
    // choose() to its caller.
    choice.layout = builtIn(report);
    return choice;
}

} // namespace torvel
