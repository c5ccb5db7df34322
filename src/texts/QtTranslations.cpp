/*
 * Maps an interface language name to a Qt locale code and keeps at most one QTranslator, loaded
 * from Qt's shipped catalogs, installed on the application.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <iterator>
#include <memory>

namespace torvel {

namespace {

struct LanguageLocale {
    QLatin1StringView language;
    QLatin1StringView locale;
};

constexpr LanguageLocale locales[] = {
    {QLatin1StringView("Spanish"), QLatin1StringView("es")}, {QLatin1StringView("Turkish"), QLatin1StringView("tr")},
    {QLatin1StringView("German"), QLatin1StringView("de")},  {QLatin1StringView("French"), QLatin1StringView("fr")},
    {QLatin1StringView("Italian"), QLatin1StringView("it")}, {QLatin1StringView("Russian"), QLatin1StringView("ru")},
};

// The one translator install() put on the application, held in a function-local static so it lives
// until remove() or the next install.
std::unique_ptr<QTranslator>& installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

QString QtTranslations::localeName(const QString& language)
{
    for (const LanguageLocale& entry : locales) {
        if (language == entry.language) { // exactly, as the language files are named
            return entry.locale;
        }
    }
    return {};
}

bool QtTranslations::install(const QString& language)
{
    const QString locale = localeName(language);
    if (locale.isEmpty()) {
        return false;
    }
    auto translator = std::make_unique<QTranslator>();
    // qtbase holds the dialogs and message boxes; the "qt_" catalog names it
    // among others, so either file is enough.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Tries qtbase_<locale> first, then qt_<locale>; if both fail, the earlier catalog stays
    // installed.
    if (!translator->load(QStringLiteral("qtbase_") + locale, folder)
        && !translator->load(QStringLiteral("qt_") + locale, folder)) {
        return false;
    }
    // The old translator comes off only after the new one has loaded, and before the new one goes
    // on, so at most one is installed at any time.
    remove();
    QCoreApplication::installTranslator(translator.get());
    installed() = std::move(translator);
    return true;
}

void QtTranslations::remove()
{
    if (installed()) {
        QCoreApplication::removeTranslator(installed().get());
        installed().reset();
    }
}

} // namespace torvel
