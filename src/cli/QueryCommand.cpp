// torvel-cli query: runs a query screen's statement with the screen's own
// builder and checks, and writes the rows for scripts and scheduled jobs.
#include "CliCommand.h"
#include "CliContext.h"
#include "CliError.h"

#include "data/ProductionDataModule.h"
#include "dataset/DatabaseError.h"
#include "dataset/Query.h"
#include "reporting/ExportError.h"
#include "reporting/QueryRowSource.h"
#include "reporting/TableExporter.h"
#include "reporting/TextTableWriters.h"
#include "reporting/XmlTableWriter.h"
#include "screens/QueryStatement.h"
#include "texts/ProductionMessages.h"
#include "workorders/WorkOrderQueries.h"
#include "workshop/FeedbackQueries.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <utility>

namespace torvel {

namespace {
// Work-order screens come first, then feedback screens; screenNamed and the usage text both follow
// this order.
QList<const QueryDefinition*> screens() { return WorkOrderQueries::all() + FeedbackQueries::all(); }

// The first screen whose caption matches, ignoring case, is taken.
const QueryDefinition& screenNamed(const QString& caption)
{
    for (const QueryDefinition* definition : screens()) {
        if (definition->caption.compare(caption, Qt::CaseInsensitive) == 0) {
            return *definition;
        }
    }
    throw CliError(CliError::BadArguments, QStringLiteral("Unknown screen '%1'.").arg(caption));
}

// The filter labels of a screen as its panel shows them, each once.
QStringList labels(const QueryDefinition& definition)
{
    QStringList shown;
    // Only rows 0 and 1 are listed; within a row the labels follow position, and a label already
    // shown is skipped, so "Start Date" appears once.
    for (int row = 0; row < 2; ++row) {
        QList<const QueryFilter*> inRow;
        for (const QueryFilter& filter : definition.filters) {
            if (filter.row == row) {
                inRow << &filter;
            }
        }
        std::sort(inRow.begin(), inRow.end(), [](auto* a, auto* b) { return a->position < b->position; });
        for (const QueryFilter* filter : inRow) {
            if (!shown.contains(filter->caption)) {
                shown << filter->caption;
            }
        }
    }
    return shown;
}

// Built once, when the registration below is constructed, from the current screen definitions.
QString usage()
{
    QString text = QStringLiteral(
        "Usage: torvel-cli [--dir DIR] query SCREEN [--filter \"LABEL=VALUE\"]... [--format csv|tsv|xlsx|html|xml]\n"
        "                  [--out FILE]\n"
        "Runs the statement of a query screen, read-only, and writes its rows with the grid's captions\n"
        "as the heading: CSV to standard output unless --out names a file. SCREEN is the tab's caption,\n"
        "LABEL a filter's label; both match without regard to case. A label shown twice (\"Start Date\")\n"
        "takes the lower bound first, then the upper.\n\nScreens and their filter labels:\n");
    for (const QueryDefinition* definition : screens()) {
        text += QStringLiteral("  %1: %2\n").arg(definition->caption, labels(*definition).join(QStringLiteral(", ")));
    }
    return text;
}

struct Options {
    QString screen;
    QList<QPair<QString, QString>> filters;
    QString format = QStringLiteral("csv");
    QString out;
};

Options parse(const QStringList& arguments)
{
    Options options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Consumes the next argument by moving i past it; an option at the end of the line has no
        // value and is rejected.
        const auto value = [&]() {
            if (i + 1 >= arguments.size()) {
                throw CliError(CliError::BadArguments, QStringLiteral("%1 needs a value.").arg(argument));
            }
            return arguments.at(++i);
        };
        if (argument == QLatin1String("--filter")) {
            const QString filter = value();
            const qsizetype equals = filter.indexOf(QLatin1Char('='));
            // Rejects both a missing '=' (-1) and an empty label (0); only the first '=' splits,
            // so "A=b=c" gives the label A and the value "b=c".
            if (equals <= 0) {
                throw CliError(CliError::BadArguments,
                               QStringLiteral("--filter '%1' is not of the form LABEL=VALUE.").arg(filter));
            }
            options.filters.append({filter.left(equals), filter.mid(equals + 1)});
        } else if (argument == QLatin1String("--format")) {
            // Lowercased here and checked only later, in formatNamed, so "CSV" is accepted.
            options.format = value().toLower();
        } else if (argument == QLatin1String("--out")) {
            options.out = value();
        } else if (argument.startsWith(QLatin1String("--"))) {
            throw CliError(CliError::BadArguments, QStringLiteral("Unknown option '%1'.").arg(argument));
        } else if (options.screen.isEmpty()) {
            // The first argument that is not an option is the screen; any second one is an error.
            options.screen = argument;
        } else {
            throw CliError(CliError::BadArguments, QStringLiteral("Unexpected argument '%1'.").arg(argument));
        }
    }
    if (options.screen.isEmpty()) {
        throw CliError(CliError::BadArguments, QStringLiteral("No screen given."));
    }
    return options;
}

// The texts of the boxes, as the screen would hold them. A label shown twice
// fills its boxes left to right (the lower "Start Date" bound first).
QStringList boxTexts(const QueryDefinition& definition, const QList<QPair<QString, QString>>& filters)
{
    // One text per filter of the definition, in definition order; filters left unnamed keep empty
    // texts.
    QStringList texts(definition.filters.size());
    QList<bool> filled(definition.filters.size(), false);
    for (const auto& [label, text] : filters) {
        qsizetype chosen = -1;
        for (qsizetype i = 0; i < definition.filters.size(); ++i) {
            const QueryFilter& filter = definition.filters.at(i);
            if (filled[i] || filter.caption.compare(label, Qt::CaseInsensitive) != 0) {
                continue;
            }
            // Among the unfilled filters with this label, the one earliest by (row, position) is
            // chosen. Two "Start Date" filters at positions 2 and 5 of row 0 take the first
            // --filter at 2 and the second at 5; a third finds both filled and fails.
            if (chosen < 0 || std::pair(filter.row, filter.position) < std::pair(definition.filters.at(chosen).row,
                                                                                 definition.filters.at(chosen).position)) {
                chosen = i;
            }
        }
        if (chosen < 0) {
            throw CliError(CliError::BadArguments,
                           QStringLiteral("The screen '%1' has no filter '%2'.").arg(definition.caption, label));
        }
        texts[chosen] = text;
        filled[chosen] = true;
    }
    return texts;
}

// Exact match against lowercase names, which is why parse lowercases the format.
std::optional<ExportFormat> formatNamed(const QString& name)
{
    static const QList<QPair<QString, ExportFormat>> formats{{QStringLiteral("csv"), ExportFormat::Csv},
                                                             {QStringLiteral("tsv"), ExportFormat::Tsv},
                                                             {QStringLiteral("xlsx"), ExportFormat::Xlsx},
                                                             {QStringLiteral("html"), ExportFormat::Html},
                                                             {QStringLiteral("xml"), ExportFormat::Xml}};
    for (const auto& [known, format] : formats) {
        if (known == name) {
            return format;
        }
    }
    return std::nullopt;
}

void writeToStandardOutput(ExportFormat format, TableRowSource& rows, const QString& title)
{
    // Wraps the process's stdout in a QFile so the exporters' writers can write to it.
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    std::unique_ptr<ExportWriter> writer;
    switch (format) {
    case ExportFormat::Csv:
        writer = std::make_unique<DelimitedWriter>(out, QLatin1Char(','));
        break;
    case ExportFormat::Tsv:
        writer = std::make_unique<DelimitedWriter>(out, QLatin1Char('\t'));
        break;
    case ExportFormat::Html:
        writer = std::make_unique<HtmlTableWriter>(out);
        break;
    case ExportFormat::Xml:
        writer = std::make_unique<XmlTableWriter>(out);
        break;
    // XLSX has no writer on standard output and can only be written to a file.
    default:
        throw CliError(CliError::BadArguments, QStringLiteral("--format xlsx needs --out FILE."));
    }
    writer->begin(rows.columns(), title);
    QVariantList values;
    while (rows.nextRow(values)) {
        writer->row(values);
    }
    writer->finish();
    out.flush();
}

// Everything that can fail on the arguments (screen, format, filters, statement) is checked before
// the database is opened.
int runQuery(CliContext& context, const QStringList& arguments)
{
    const Options options = parse(arguments);
    const QueryDefinition& definition = screenNamed(options.screen);
    const std::optional<ExportFormat> format = formatNamed(options.format);
    if (!format) {
        throw CliError(CliError::BadArguments, QStringLiteral("Unknown format '%1'.").arg(options.format));
    }
    const QStringList texts = boxTexts(definition, options.filters);
    const QueryStatement statement = QueryStatement::build(definition, texts);
    if (!statement.isValid()) {
        // An invalid statement is reported as a bad argument, with the message text the screen
        // itself would show.
        throw CliError(CliError::BadArguments, statement.problem(productionMessages()));
    }
    const MessageTable messages = productionMessages();
    const QString title = messages.text(definition.titleKey);
    QList<ExportColumn> columns;
    for (const QueryColumn& column : definition.columns) {
        columns << ExportColumn{column.field, column.caption, column.type};
    }
    try {
        Query query(context.dataModule().productionDatabase());
        statement.applyTo(query);
        QueryRowSource rows(query, columns);
        if (options.out.isEmpty()) {
            // Flushes the text already written, so that it comes out before the rows on the same
            // stdout.
            context.out().flush();
            writeToStandardOutput(*format, rows, title);
            return 0;
        }
        // With --out, the exporter writes the file in the chosen format, with the screen title and
        // the dataset name as its table name.
        TableExporter exporter(*format);
        exporter.setTitle(title);
        exporter.setTableName(definition.datasetName);
        exporter.write(options.out, rows);
    } catch (const DatabaseError& error) {
        throw CliError(CliError::Failed, error.userText());
    } catch (const ExportError& error) {
        throw CliError(CliError::Failed, error.message());
    }
    return 0;
}

// Registers the command when this static object is constructed; the usage text is built at the
// same time.
const CliCommandRegistration registration(CliCommand{
    QStringLiteral("query"), QStringLiteral("run a query screen's statement and write its rows"), usage(), runQuery});
} // namespace

} // namespace torvel
