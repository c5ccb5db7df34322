#pragma once

#include <QString>
#include <QStringList>

namespace torvel {

// The command line of torvel-setup.
struct SetupOptions {
    bool help = false;
    QString command;            // "demo", "language" or "search-index"
    QString dir;                // the program-files folder to set up
    int scale = 1;
    bool force = false;
    QString driver = QStringLiteral("QSQLITE");
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString language;           // language: the name to write
    bool list = false;          // language --list

    bool isPostgres() const { return driver == QLatin1String("QPSQL"); }

    // Throws SetupError(BadArguments) with a message that names the fault.
    static SetupOptions parse(const QStringList& arguments);
    static QString helpText();
};

} // namespace torvel
