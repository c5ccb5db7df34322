/*
 * Sets TZ to the local zone file, with a colon prefix, unless TZ is already set or that file is
 * missing.
 */
#include "LocalTimeZone.h"

#include <QFileInfo>
#include <QtGlobal>

namespace torvel::LocalTimeZone {

void pinForRun()
{
    static const char zoneFile[] = "/etc/localtime";
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QString::fromLatin1(zoneFile))) {
        return;
    }
    qputenv("TZ", QByteArray(":") + zoneFile);
}

} // namespace torvel::LocalTimeZone
