/*
 * Produces the calendar and tasks pages as fixed UTF-8 HTML byte arrays, both built on one shared
 * page template.
 */
#include "WorkstationPages.h"

namespace torvel::WorkstationPages {

namespace {
// Wraps body in a complete document with a shared style sheet and uses title both as the window
// title and as the h1 heading. Title and body are inserted as they are, without escaping, so both
// must already be valid HTML.
QByteArray page(const char* title, const char* body)
{
    return QByteArray("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>") + title
         + "</title>\n<style>\n"
           "body { font-family: sans-serif; margin: 1.5em; color: #223; }\n"
           "h1 { font-size: 1.3em; border-bottom: 2px solid #e6a028; padding-bottom: .3em; }\n"
           "table { border-collapse: collapse; }\n"
           "td, th { border: 1px solid #bbc; padding: .3em .7em; text-align: left; }\n"
           "</style>\n</head>\n<body>\n<h1>"
         + title + "</h1>\n" + body + "</body>\n</html>\n";
}
} // namespace

// The night shift runs past midnight, from 22:00 to 06:00.
QByteArray calendarPage()
{
    return page("Production Calendar",
                "<table>\n"
                "<tr><th>Shift</th><th>From</th><th>To</th></tr>\n"
                "<tr><td>Day</td><td>06:00</td><td>14:00</td></tr>\n"
                "<tr><td>Late</td><td>14:00</td><td>22:00</td></tr>\n"
                "<tr><td>Night</td><td>22:00</td><td>06:00</td></tr>\n"
                "</table>\n"
                "<p>Plant holidays and maintenance days are announced here by the production office.</p>\n");
}

// A static list, with the same template and styling as the calendar.
QByteArray tasksPage()
{
    return page("Tasks",
                "<ul>\n"
                "<li>Release the work orders of next week.</li>\n"
                "<li>Enter the labor feedback of every shift before the shift ends.</li>\n"
                "<li>Check the downtimes of the welding cells with maintenance.</li>\n"
                "</ul>\n");
}

} // namespace torvel::WorkstationPages
