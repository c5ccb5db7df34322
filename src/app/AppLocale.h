#pragma once

#include <QChar>
#include <QString>

namespace torvel {

// The date formats of the user's regional settings, taken over when the main
// window is created. They are made Qt's default locale, so every QLocale()
// the screens create formats and parses dates the same way.
namespace AppLocale {
void adoptSystemFormats();
QString shortDateFormat();
QChar dateSeparator();
} // namespace AppLocale

} // namespace torvel
