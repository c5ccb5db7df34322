// torvel-cli bom: a part's exploded bill of materials or where it is used,
// as CSV on standard output or as a CSV or Excel file.

#include "CliCommand.h"
#include "CliContext.h"
#include "CliError.h"

#include "data/BomExplosion.h"
#include "data/BomWhereUsed.h"
#include "data/ProductionDataModule.h"
#include "dataset/DatabaseError.h"
#include "engineering/BomExportRows.h"
#include "reporting/ExportError.h"
#include "reporting/TableExporter.h"
#include "reporting/TextTableWriters.h"
#include "texts/ProductionMessages.h"

#include <QFile>

namespace torvel {

namespace {

// Filled by parse: action and code are the first and second bare arguments, in that order; format
// defaults to csv.
struct Options {
    QString action;   // explode | where-used
    QString code;
    bool flat = false;
    QString format = QStringLiteral("csv");
    QString out;
};

// Built once, when the registration at the end of the file is constructed, and printed for "bom
// --help".
QString usage()
{
    return QStringLiteral(
        "Usage: torvel-cli [--dir DIR] bom explode CODE [--flat] [--format csv|xlsx] [--out FILE]\n"
        "       torvel-cli [--dir DIR] bom where-used CODE [--format csv|xlsx] [--out FILE]\n"
        "\n"
        "explode writes the part's multi-level bill of materials, one row per node with its level and\n"
        "indentation; --flat writes one row per part with its exploded quantity summed over every path.\n"
        "where-used writes every assembly that contains the part, up to the top-level products.\n"
        "Rows go to standard output as CSV with a header row unless --out names a file; xlsx needs --out.\n"
        "Exit codes: 0 done, 1 bad arguments or unknown part, 2 a part that contains itself or a failure.\n");
}

// Reads the arguments in one pass, so options may stand before, between or after the action and
// code; the checks after the loop then reject impossible mixes, e.g. "explode A1 --format XLSX"
// becomes format xlsx and then fails for lack of --out.
Options parse(const QStringList& arguments)
{
    Options options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Takes the next argument as the option's value by advancing the loop's index, so "--out
        // f.csv" uses up two slots; an option at the very end throws.
        auto value = [&]() -> QString {
            if (i + 1 >= arguments.size()) {
                throw CliError(CliError::BadArguments, QStringLiteral("%1 needs a value.").arg(argument));
            }
            return arguments.at(++i);
        };
        if (argument == QLatin1String("--flat")) {
            options.flat = true;
        } else if (argument == QLatin1String("--format")) {
            // Lower-cased here, so XLSX and xlsx are the same format.
            options.format = value().toLower();
        } else if (argument == QLatin1String("--out")) {
            options.out = value();
        } else if (argument.startsWith(QLatin1String("--"))) {
            throw CliError(CliError::BadArguments, QStringLiteral("Unknown option '%1'.").arg(argument));
        } else if (options.action.isEmpty()) {
            options.action = argument;
        } else if (options.code.isEmpty()) {
            options.code = argument;
        } else {
            throw CliError(CliError::BadArguments, QStringLiteral("Unexpected argument '%1'.").arg(argument));
        }
    }
    if (options.action != QLatin1String("explode") && options.action != QLatin1String("where-used")) {
        throw CliError(CliError::BadArguments, options.action.isEmpty()
                                                   ? QStringLiteral("No action given: explode or where-used.")
                                                   : QStringLiteral("Unknown action '%1'.").arg(options.action));
    }
    if (options.code.isEmpty()) {
        throw CliError(CliError::BadArguments, QStringLiteral("No part code given."));
    }
    // --flat only changes the explode table, so it is refused with where-used rather than ignored.
    if (options.flat && options.action != QLatin1String("explode")) {
        throw CliError(CliError::BadArguments, QStringLiteral("--flat goes with explode."));
    }
    if (options.format != QLatin1String("csv") && options.format != QLatin1String("xlsx")) {
        throw CliError(CliError::BadArguments, QStringLiteral("Unknown format '%1'.").arg(options.format));
    }
    if (options.format == QLatin1String("xlsx") && options.out.isEmpty()) {
        throw CliError(CliError::BadArguments, QStringLiteral("--format xlsx needs --out FILE."));
    }
    return options;
}

// Joins each cycle's codes with an arrow, keeps each distinct path once, separates paths with "; "
// and puts the lot in place of %s: two copies of [A, B, A] give "A → B → A" once.
QString cycleMessage(const MessageTable& messages, const QList<QStringList>& cycles)
{
    QStringList paths;
    for (const QStringList& cycle : cycles) {
        const QString path = cycle.join(QStringLiteral(" \u2192 "));
        if (!paths.contains(path)) {
            paths << path;
        }
    }
    return messages.text(msg::StrBomCycle).replace(QStringLiteral("%s"), paths.join(u"; "));
}

// An unknown part is bad arguments (exit 1) and any cycle a failure (exit 2); both are checked
// before any row is built, so no partial table is written.
BomExportTable explodedTable(Connection& production, const Options& options, const MessageTable& messages)
{
    const BomExplosion explosion = BomExplosion::explode(production, options.code);
    if (!explosion.partFound) {
        throw CliError(CliError::BadArguments,
                       messages.text(msg::StrBomUnknownPart).replace(QStringLiteral("%s"), options.code));
    }
    if (!explosion.cycles.isEmpty()) {
        throw CliError(CliError::Failed, cycleMessage(messages, explosion.cycles));
    }
    return options.flat ? BomExportRows::flattened(explosion.nodes) : BomExportRows::indented(explosion.nodes);
}

BomExportTable whereUsedTable(Connection& production, const Options& options, const MessageTable& messages)
{
    // The explosion only proves that the part exists; its nodes and cycles are not used here.
    const BomExplosion part = BomExplosion::explode(production, options.code);
    if (!part.partFound) {
        throw CliError(CliError::BadArguments,
                       messages.text(msg::StrBomUnknownPart).replace(QStringLiteral("%s"), options.code));
    }
    const BomWhereUsed used = BomWhereUsed::find(production, options.code);
    QList<QStringList> cycles;
    for (const WhereUsedRow& row : used.rows) {
        if (row.closesCycle) {
            QStringList path = row.path;
            // Cuts each cycle-closing path at the last place its first code appears again: [A, B,
            // C, A, D] has that code last at index 3, so the cycle kept is [A, B, C, A].
            const qsizetype last = path.lastIndexOf(path.first());
            cycles << path.mid(0, last + 1);
        }
    }
    if (!cycles.isEmpty()) {
        throw CliError(CliError::Failed, cycleMessage(messages, cycles));
    }
    return BomExportRows::whereUsed(used);
}

// Wraps standard output in a QFile so the same comma-delimited writer that files use writes the
// header row and then every row the source gives until nextRow returns false.
void writeCsvToStandardOutput(TableRowSource& rows, const QString& title)
{
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    DelimitedWriter writer(out, QLatin1Char(','));
    writer.begin(rows.columns(), title);
    QVariantList values;
    while (rows.nextRow(values)) {
        writer.row(values);
    }
    writer.finish();
    out.flush();
}

// parse runs outside the try, so its CliError reaches the runner unchanged; only database and
// export errors are turned into Failed, exit code 2.
int runBom(CliContext& context, const QStringList& arguments)
{
    const Options options = parse(arguments);
    const MessageTable messages = productionMessages();
    try {
        // The module is loaded on first use here; a load failure already arrives as a CliError and
        // passes the catches below.
        Connection& production = context.dataModule().productionDatabase();
        const BomExportTable table = options.action == QLatin1String("explode")
                                         ? explodedTable(production, options, messages)
                                         : whereUsedTable(production, options, messages);
        const std::unique_ptr<ListRowSource> rows = BomExportRows::rowSource(table);
        if (options.out.isEmpty()) {
            // Empties the context's stream buffer first, so anything already written through it
            // comes out before the CSV written through the separate QFile.
            context.out().flush();
            writeCsvToStandardOutput(*rows, table.title);
            return 0;
        }
        // Any format other than xlsx has already been checked to be csv by parse.
        TableExporter exporter(options.format == QLatin1String("xlsx") ? ExportFormat::Xlsx : ExportFormat::Csv);
        exporter.setTitle(table.title);
        exporter.write(options.out, *rows);
    } catch (const DatabaseError& error) {
        throw CliError(CliError::Failed, error.userText());
    } catch (const ExportError& error) {
        throw CliError(CliError::Failed, error.message());
    }
    return 0;
}

// A namespace-scope object, so the command joins the table while static objects are constructed,
// before main runs.
const CliCommandRegistration registration(CliCommand{
    QStringLiteral("bom"), QStringLiteral("explode a part's bill of materials or list where it is used"), usage(),
    runBom});

} // namespace

} // namespace torvel
