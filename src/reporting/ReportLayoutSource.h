#pragma once

#include "ReportLayout.h"

#include <QString>

namespace torvel {

// Where a report's layout comes from: the file of the interface language in
// the Reports folder beside the program (<Report>.<Language>.xml, for the
// languages that ship one), else the layout compiled into the program.
class ReportLayoutSource {
public:
    // The languages with a layout file of their own, English first.
    static const QStringList& languages();
    // The file for the language, or empty when the language has none.
    static QString fileFor(const QString& report, const QString& language, const QString& folder);
    // The workstation's Reports folder below its program files
    // (<program-files>/Torvel/Reports), where a site keeps its layouts; else
    // the one shipped beside the program.
    static QString reportsFolder();
    // The compiled-in layout (":/reports/<Report>.xml"). Throws ReportLayoutError.
    static ReportLayout builtIn(const QString& report);

    struct Choice {
        ReportLayout layout;
        QString file;        // the file read; empty for the built-in layout
        QString problem;     // why a file of the language could not be used
    };
    // The layout to print with. A missing file falls back to the built-in
    // layout (a preview without pages would be a print that silently shows
    // nothing), as does a file that cannot be read, whose message naming the
    // file and the line is given in `problem`.
    static Choice choose(const QString& report, const QString& language, const QString& folder);
};

} // namespace torvel
