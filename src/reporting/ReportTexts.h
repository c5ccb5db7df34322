#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace torvel {

// The texts our windows ask Qt for (tr()) rather than the language files:
// the report engine's (the preview's buttons, menus and messages, the report
// window's notices), the export dialog's and the chart window's, and a few
// tooltips of the screens' controls, in one of the six shipped languages.
// The table answers as a translator installed on the application; a text it
// lacks stays English. Only the six named languages have a table; the language files do
// not reach these texts.
class ReportTexts : public QTranslator {
    Q_OBJECT
public:
    explicit ReportTexts(const QString& language, QObject* parent = nullptr);

    bool isEmpty() const override { return m_texts.isEmpty(); }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;

    // The languages that have a table, and the English texts each translates.
    static QStringList languages();
    static QStringList englishTexts();

    // Puts the language's table in force for the run (replacing an earlier
    // one); false, and English stays, for a language without a table.
    static bool install(const QString& language);
    static void remove();

private:
    QHash<QString, QString> m_texts; // English text -> translated text
};

} // namespace torvel
