// torvel-cli report: a work order or a labor feedback record as PDF, laid out
// exactly as the preview shows it.

#include "CliCommand.h"
#include "CliContext.h"
#include "CliError.h"

#include "data/ProductionDataModule.h"
#include "dataset/DatabaseError.h"
#include "reporting/ReportPdfWriter.h"
#include "workorders/TProductionWorkorderReportForm.h"
#include "workshop/TLaborFeedbackReportForm.h"

#include <QHash>
#include <functional>
#include <memory>
#include <stdexcept>

namespace torvel {

namespace {

// One entry per report name: how to build its form for a connection and language, and the message
// for an unknown ID.
struct ReportKind {
    std::function<std::unique_ptr<ReportForm>(Connection&, const QString&)> create;
    QString missing; // the message for an ID that names no record
};

const QHash<QString, ReportKind>& reportKinds()
{
    // Built once, on first use; the keys are lowercase because parse lowercases the report name.
    static const QHash<QString, ReportKind> kinds{
        {QStringLiteral("workorder"),
         {[](Connection& connection, const QString& language) {
              return std::make_unique<TProductionWorkorderReportForm>(connection, language);
          },
          QStringLiteral("No work order with ID %1.")}},
        {QStringLiteral("feedback"),
         {[](Connection& connection, const QString& language) {
              return std::make_unique<TLaborFeedbackReportForm>(connection, language);
          },
          QStringLiteral("No feedback record with ID %1.")}},
    };
    return kinds;
}

struct ReportArguments {
    QString kind;
    int id = 0;
    QString out;
    QString language;
    bool hasLanguage = false;
};

// The report name may stand anywhere; a second bare word is rejected as unknown. hasLanguage tells
// an empty --language apart from an absent one.
ReportArguments parse(const QStringList& arguments)
{
    ReportArguments parsed;
    bool hasId = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const auto valueOf = [&]() -> QString {
            if (i + 1 >= arguments.size()) {
                throw CliError(CliError::BadArguments, QStringLiteral("%1 needs a value.").arg(argument));
            }
            return arguments.at(++i);
        };
        if (argument == QLatin1String("--id")) {
            bool ok = false;
            const QString text = valueOf();
            // toInt accepts a sign, so a negative ID passes here and is left to the record lookup.
            parsed.id = text.toInt(&ok);
            if (!ok) {
                throw CliError(CliError::BadArguments, QStringLiteral("--id: '%1' is not a whole number.").arg(text));
            }
            hasId = true;
        } else if (argument == QLatin1String("--out")) {
            parsed.out = valueOf();
        } else if (argument == QLatin1String("--language")) {
            parsed.language = valueOf();
            parsed.hasLanguage = true;
        } else if (parsed.kind.isEmpty() && !argument.startsWith(QLatin1Char('-'))) {
            parsed.kind = argument.toLower();
        } else {
            throw CliError(CliError::BadArguments, QStringLiteral("Unknown argument '%1'.").arg(argument));
        }
    }
    // Also catches a missing name, since the empty key is not registered.
    if (!reportKinds().contains(parsed.kind)) {
        throw CliError(CliError::BadArguments, QStringLiteral("Name the report: workorder or feedback."));
    }
    if (!hasId) {
        throw CliError(CliError::BadArguments, QStringLiteral("--id is missing."));
    }
    if (parsed.out.isEmpty()) {
        throw CliError(CliError::BadArguments, QStringLiteral("--out is missing."));
    }
    return parsed;
}

// Prepares the form first, then warns about a layout problem, then checks the record; pages are
// laid out and written only for a record that was found.
int runReport(CliContext& context, const QStringList& arguments)
{
    const ReportArguments parsed = parse(arguments);
    const ReportKind& kind = reportKinds().value(parsed.kind);
    ProductionDataModule& module = context.dataModule();
    // Without --language, the language comes from the workstation's local settings.
    const QString language = parsed.hasLanguage ? parsed.language : module.localSettings().language;
    const std::unique_ptr<ReportForm> form = kind.create(module.productionDatabase(), language);
    form->setRecordId(parsed.id);
    Report report;
    try {
        report = form->prepare();
    } catch (const DatabaseError& error) {
        throw CliError(CliError::Failed, error.message());
    }
    if (!form->layoutProblem().isEmpty()) {
        // A layout problem is only a warning: the report is still written, with the built-in
        // layout.
        context.err() << "torvel-cli: " << form->layoutProblem() << Qt::endl
                      << "torvel-cli: the built-in layout is used." << Qt::endl;
    }
    if (!form->foundRecord()) {
        // An ID that names no record counts as a bad argument, using the message of the report
        // kind.
        throw CliError(CliError::BadArguments, kind.missing.arg(parsed.id));
    }
    // Lays the prepared report out into pages; their count is printed after writing.
    const QList<ReportPage> pages = report.prepare();
    try {
        ReportPdfWriter::write(pages, parsed.out);
    } catch (const std::runtime_error& error) {
        throw CliError(CliError::Failed, QString::fromStdString(error.what()));
    }
    context.out() << QStringLiteral("%1: %2 page(s)").arg(parsed.out).arg(pages.size()) << Qt::endl;
    return 0;
}

const CliCommandRegistration registration(CliCommand{
    QStringLiteral("report"),
    QStringLiteral("write a work order or a labor feedback record as PDF"),
    QStringLiteral("Usage: torvel-cli [--dir FOLDER] report workorder|feedback --id N --out FILE.pdf "
                   "[--language NAME]\n"
                   "Lays the record out with the layout of the language (the workstation's when\n"
                   "--language is not given) and writes it to FILE.pdf, which appears only once\n"
                   "complete. An ID that names no record ends with exit code 1.\n"),
    runReport,
});

} // namespace

} // namespace torvel
