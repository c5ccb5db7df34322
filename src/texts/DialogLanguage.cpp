/*
 * Keeps one process-wide setting of a forms file path and an on switch, and translates a dialog
 * from its section of that file when both are set.
 */
#include "DialogLanguage.h"

#include "FormTranslator.h"

#include <QWidget>

namespace torvel {

namespace {
struct Settings {
    QString formsFilePath;
    bool on = false;
};

Settings& settings()
{
    static Settings current;
    return current;
}
} // namespace

void DialogLanguage::follow(const QString& formsFilePath, bool translationOn)
{
    settings().formsFilePath = formsFilePath;
    settings().on = translationOn;
}

QString DialogLanguage::formsFilePath() { return settings().formsFilePath; }

bool DialogLanguage::isTranslationOn() { return settings().on; }

QString DialogLanguage::sectionOf(const QWidget& dialog)
{
    // The section is the class name without namespaces: "torvel::ItemDialog" gives "ItemDialog".
    return QString::fromLatin1(dialog.metaObject()->className()).section(QLatin1String("::"), -1);
}

void DialogLanguage::applyTo(QWidget& dialog)
{
    // Nothing happens until follow has turned translation on with a nonempty path.
    if (!settings().on || settings().formsFilePath.isEmpty()) {
        return;
    }
    FormTranslator(sectionOf(dialog)).translateFile(dialog, settings().formsFilePath);
}

} // namespace torvel
