#pragma once

#include <QByteArray>

namespace torvel::WorkstationPages {

// The two local web pages of the system folder shown on the "Calendar" and
// "Tasks" panels: small, self-contained starting pages a site replaces.
QByteArray calendarPage();
QByteArray tasksPage();

} // namespace torvel::WorkstationPages
