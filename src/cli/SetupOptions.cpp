/*
 * Turns torvel-setup's arguments into SetupOptions and rejects, with SetupError(BadArguments),
 * anything that does not fit the chosen command. parse registers every option with
 * QCommandLineParser once and reads the arguments. It then branches on the first positional word:
 * 'language' and 'search-index' go to their own parsers, which refuse the options that belong to
 * 'demo'. 'demo' is checked in parse itself, and there the server options are accepted only with
 * QPSQL. number checks a numeric option against an inclusive range, and helpText is the usage
 * printed for --help.
 */
#include "SetupOptions.h"

#include "SetupError.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace torvel {

namespace {
// This is the upper bound of --scale, and it matches the 1 to 100000 stated in helpText.
constexpr int MaxScale = 100000;

int number(const QCommandLineParser& parser, const QString& option, int low, int high)
{
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    if (!ok || value < low || value > high) {
        throw SetupError(SetupError::BadArguments,
                         QStringLiteral("--%1 must be a whole number from %2 to %3, not '%4'.")
                             .arg(option)
                             .arg(low)
                             .arg(high)
                             .arg(parser.value(option)));
    }
    return value;
}
// torvel-setup language NAME --dir DIR [--force] | language --list
SetupOptions parseLanguage(const QCommandLineParser& parser)
{
    // The positional list still holds the word 'language' itself, so its sizes below count that
    // word too.
    SetupOptions options;
    options.command = QStringLiteral("language");
    const QStringList positional = parser.positionalArguments();
    // The demo and server options are refused here. --force and --list are not in this list
    // because both mean something for 'language'.
    for (const QString& name : {QStringLiteral("scale"), QStringLiteral("driver"), QStringLiteral("host"),
                                QStringLiteral("port"), QStringLiteral("database"), QStringLiteral("user")}) {
        if (parser.isSet(name)) {
            throw SetupError(SetupError::BadArguments, QStringLiteral("--%1 is not used with 'language'.").arg(name));
        }
    }
    options.list = parser.isSet(QStringLiteral("list"));
    if (options.list) {
        // Size 1 is just 'language'; any further word means a name was given together with --list.
        // --dir is not needed to list.
        if (positional.size() > 1) {
            throw SetupError(SetupError::BadArguments, QStringLiteral("--list takes no language name."));
        }
        return options;
    }
    // Writing requires exactly 'language NAME'.
    if (positional.size() != 2) {
        throw SetupError(SetupError::BadArguments,
                         QStringLiteral("Name one language: torvel-setup language NAME --dir DIR (or --list)."));
    }
    options.language = positional.at(1);
    // The name becomes part of two file names beside the program: it must
    // name a file there, never a path elsewhere.
    static const QRegularExpression fileNamePart(QStringLiteral("^[\\p{L}\\p{N}_-][\\p{L}\\p{N} _.-]*$"));
    // The first character must be a letter, digit, '_' or '-', so a name cannot begin with '.' or
    // a blank. No slash or backslash is allowed anywhere, which keeps '..' and folder parts out.
    // For example, 'Deutsch' passes, '../x' fails on its first character and 'a/b' fails on '/'.
    // The limit of 50 counts UTF-16 code units.
    if (!fileNamePart.match(options.language).hasMatch() || options.language.size() > 50) {
        throw SetupError(SetupError::BadArguments,
                         QStringLiteral("'%1' cannot be a language name: use letters, digits, blanks, '-', '_' or '.' "
                                        "(at most 50).").arg(options.language));
    }
    // --dir is checked only after the name is valid, so a bad name is reported first.
    options.dir = parser.value(QStringLiteral("dir"));
    if (options.dir.isEmpty()) {
        throw SetupError(SetupError::BadArguments, QStringLiteral("--dir is required."));
    }
    options.force = parser.isSet(QStringLiteral("force"));
    return options;
}

// search-index takes only --dir. Every demo, server and language option is refused, because the
// database comes from the workstation's own alias.
SetupOptions parseSearchIndex(const QCommandLineParser& parser)
{
    for (const QString& name : {QStringLiteral("scale"), QStringLiteral("driver"), QStringLiteral("host"),
                                QStringLiteral("port"), QStringLiteral("database"), QStringLiteral("user"),
                                QStringLiteral("force"), QStringLiteral("list")}) {
        if (parser.isSet(name)) {
            throw SetupError(SetupError::BadArguments,
                             QStringLiteral("--%1 is not used with 'search-index': the workstation names its database.")
                                 .arg(name));
        }
    }
    SetupOptions options;
    // No extra positional word needs checking here: parse sends only a lone 'search-index' to this
    // function.
    options.command = QStringLiteral("search-index");
    options.dir = parser.value(QStringLiteral("dir"));
    if (options.dir.isEmpty()) {
        throw SetupError(SetupError::BadArguments, QStringLiteral("--dir is required."));
    }
    return options;
}
} // namespace

// The numbers stated here must match the code: scale 1 to 100000 is MaxScale, and port 5432 is the
// SetupOptions default. A change to either has to be made in this text too.
QString SetupOptions::helpText()
{
    return QStringLiteral(
        "Usage: torvel-setup demo --dir DIR [--scale N] [--force]\n"
        "       torvel-setup demo --dir DIR --driver QPSQL [--host H] [--port P] --database D --user U\n"
        "                         [--scale N] [--force]\n"
        "       torvel-setup language NAME --dir DIR [--force]\n"
        "       torvel-setup language --list\n"
        "       torvel-setup search-index --dir DIR\n"
        "\n"
        "demo: sets up a workstation with the demo factory database.\n"
        "language: sets the interface language of the workstation DIR (the Language of\n"
        "DIR/Torvel/LocalSettings.DB), in force from the program's next start. NAME is\n"
        "English or a language shipped beside the program (--list shows them); --force\n"
        "takes any other name, whose language files the program creates filled with\n"
        "the English texts, to be translated.\n"
        "search-index: adds the parts' search index (drop-downs that complete any part of\n"
        "a code or name) to the database of the workstation DIR, made before there was\n"
        "one, or fills it anew; the program's own login to the database is used.\n"
        "\n"
        "Writes DIR/Torvel/LocalSettings.DB (language English, the server login),\n"
        "DIR/Torvel/aliases.ini (the alias DocumentSQL and the system folder DIR/Torvel),\n"
        "calendar.html and tasks.html in DIR/Torvel, and the database:\n"
        "  SQLite (default)  the file DIR/Torvel/Document.db\n"
        "  PostgreSQL        schema dbo of database D on the server; the password is\n"
        "                    taken from the environment variable PGPASSWORD only.\n"
        "\n"
        "Options:\n"
        "  --dir DIR         program-files folder (run the program with TORVEL_PROGRAM_FILES=DIR)\n"
        "  --scale N         multiply parts, work orders and labor feedback by N (1 to 100000;\n"
        "                    scale 1: 200 parts, 50 work orders, 300 feedback records)\n"
        "  --force           replace an existing demo database (PostgreSQL: drop schema dbo);\n"
        "                    language: take a name that is not shipped\n"
        "  --list            language: list the shipped languages\n"
        "  --driver NAME     QSQLITE (default) or QPSQL\n"
        "  --host H          PostgreSQL server host or socket folder (default: the client default)\n"
        "  --port P          PostgreSQL server port (default 5432)\n"
        "  --database D      PostgreSQL database name\n"
        "  --user U          PostgreSQL login\n"
        "  -h, --help        show this text\n"
        "\n"
        "Exit codes: 0 done, 1 bad arguments, 2 failed (nothing is left behind),\n"
        "3 refused because the database already exists (use --force).\n");
}

SetupOptions SetupOptions::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    // ParseAsLongOptions reads '-dir' as '--dir' instead of as the letters d, i and r.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QStringList valued{QStringLiteral("dir"),  QStringLiteral("scale"),    QStringLiteral("driver"),
                             QStringLiteral("host"), QStringLiteral("port"),     QStringLiteral("database"),
                             QStringLiteral("user")};
    for (const QString& name : valued) {
        // Each valued option is given its upper-cased name as its value name, for example 'dir'
        // gets DIR.
        parser.addOption(QCommandLineOption(name, QString(), name.toUpper()));
    }
    parser.addOption(QCommandLineOption(QStringLiteral("force")));
    parser.addOption(QCommandLineOption(QStringLiteral("list")));
    // -h and --help are one option, so isSet("help") is true for either spelling.
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    // QCommandLineParser does not limit the number of positional words; each command's parser
    // checks the count itself.
    parser.addPositionalArgument(QStringLiteral("command"), QString());
    // parse fails on an unknown option or on a valued option with no value. It treats the first
    // argument as the program name and skips it.
    if (!parser.parse(arguments)) {
        throw SetupError(SetupError::BadArguments, parser.errorText());
    }

    SetupOptions options;
    // Help wins over everything that follows, even an unknown command.
    if (parser.isSet(QStringLiteral("help"))) {
        options.help = true;
        return options;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        throw SetupError(SetupError::BadArguments, QStringLiteral("No command given; the command is 'demo'."));
    }
    // This test comes before the word-count test because 'language' takes a second word, its NAME.
    if (positional.first() == QLatin1String("language")) {
        return parseLanguage(parser);
    }
    // 'search-index' followed by more words falls through to the unknown-command error. That
    // message quotes all the words joined, for example 'search-index x'.
    if (positional.first() == QLatin1String("search-index") && positional.size() == 1) {
        return parseSearchIndex(parser);
    }
    // After the two checks above, only a lone 'demo' remains valid.
    if (positional.size() > 1 || positional.first() != QLatin1String("demo")) {
        throw SetupError(SetupError::BadArguments,
                         QStringLiteral("Unknown command '%1'; the commands are 'demo', 'language' and 'search-index'.")
                             .arg(positional.join(u' ')));
    }
    if (parser.isSet(QStringLiteral("list"))) {
        throw SetupError(SetupError::BadArguments, QStringLiteral("--list is only used with the command 'language'."));
    }
    options.command = positional.first();
    options.dir = parser.value(QStringLiteral("dir"));
    if (options.dir.isEmpty()) {
        throw SetupError(SetupError::BadArguments, QStringLiteral("--dir is required."));
    }
    // Without --scale the default of 1 stays.
    if (parser.isSet(QStringLiteral("scale"))) {
        options.scale = number(parser, QStringLiteral("scale"), 1, MaxScale);
    }
    options.force = parser.isSet(QStringLiteral("force"));
    if (parser.isSet(QStringLiteral("driver"))) {
        // The name is upper-cased so that 'qpsql' is accepted, but the error message quotes the
        // text as the user typed it.
        options.driver = parser.value(QStringLiteral("driver")).toUpper();
        if (options.driver != QLatin1String("QSQLITE") && options.driver != QLatin1String("QPSQL")) {
            throw SetupError(SetupError::BadArguments,
                             QStringLiteral("Unknown driver '%1'; use QSQLITE or QPSQL.")
                                 .arg(parser.value(QStringLiteral("driver"))));
        }
    }
    const QStringList serverOptions{QStringLiteral("host"), QStringLiteral("port"), QStringLiteral("database"),
                                    QStringLiteral("user")};
    // isPostgres is read after the driver has been normalized. With SQLite, every server option is
    // an error instead of being silently ignored.
    if (!options.isPostgres()) {
        for (const QString& name : serverOptions) {
            if (parser.isSet(name)) {
                throw SetupError(SetupError::BadArguments,
                                 QStringLiteral("--%1 is only used with --driver QPSQL.").arg(name));
            }
        }
        return options;
    }
    // An empty host is allowed; the help text says the client default is then used.
    options.host = parser.value(QStringLiteral("host"));
    // --port is range-checked only when it is given; otherwise it stays at 5432.
    if (parser.isSet(QStringLiteral("port"))) {
        options.port = number(parser, QStringLiteral("port"), 1, 65535);
    }
    options.database = parser.value(QStringLiteral("database"));
    options.user = parser.value(QStringLiteral("user"));
    // database and user have no defaults, so both must be given with QPSQL.
    if (options.database.isEmpty() || options.user.isEmpty()) {
        throw SetupError(SetupError::BadArguments, QStringLiteral("--database and --user are required with --driver QPSQL."));
    }
    return options;
}

} // namespace torvel
