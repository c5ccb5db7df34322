/*
 * Tries the connection, then one silent attach run and a second try, and only then shows the form.
 * The form receives the first error, the silent run's result and the second error when it differs,
 * so it opens on what was already tried.
 */
#include "ConnectionWizard.h"

#include "ConnectionRepair.h"
#include "TDBConnectionForm.h"

#include "texts/LanguageSettings.h"
#include "texts/MessageTable.h"
#include "texts/ProductionMessages.h"
#include "widgets/Prompter.h"

namespace torvel::ConnectionWizard {

bool run(QWidget* parent, const QString& aliasesFile)
{
    MessageTable messages = wizardMessages();
    ConnectionRepair repair(messages, aliasesFile);
    if (repair.connect()) {
        return true;
    }
    // The settings row (when one was found) names the language of the texts
    // the wizard may show.
    const LanguageSettings language(repair.language());
    // The repair holds these messages by reference, so translating them here also changes the
    // language of the texts its runs produce.
    if (language.isTranslated()) {
        messages.translateFile(language.constantsFile(), QStringLiteral("TDBConnectionForm"));
    }
    // Copied because the retry below overwrites connectionError().
    const QString firstError = repair.connectionError();
    const ScriptRun silentRun =
        repair.run(ConnectionRepair::Step::Attach, repair.script(ConnectionRepair::Step::Attach));
    if (repair.connect()) {
        return true;
    }
    TDBConnectionForm form(repair, messages, parent);
    form.translate(language);
    form.showText(messages.text(msg::StrWizardConnectionError).arg(firstError));
    form.showRun(ConnectionRepair::Step::Attach, silentRun);
    if (repair.connectionError() != firstError) {
        form.showText(messages.text(msg::StrWizardConnectionError).arg(repair.connectionError()));
    }
    Prompter::current().exec(form);
    // Read after the modal form closes, since the user may have connected from the form.
    return repair.isConnected();
}

} // namespace torvel::ConnectionWizard
