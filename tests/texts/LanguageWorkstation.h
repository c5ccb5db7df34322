#pragma once

// A workstation set to one interface language, and every window of the
// program that has a section in the language files, for the language tests
// of tests/app.

#include "access/LoginSession.h"
#include "access/TUserLookup.h"
#include "app/AboutBox.h"
#include "data/ProductionDataModule.h"
#include "dataset/LocalSettingsFile.h"
#include "dataset/ProgramPaths.h"
#include "engineering/TBOMTreeForm.h"
#include "lookups/TBOMLookup.h"
#include "lookups/TBOMTypeLookupForm.h"
#include "lookups/TBreakdownCodeLookupForm.h"
#include "lookups/TComponentLookup.h"
#include "lookups/TDefectLookup.h"
#include "lookups/TDepartmentLookup.h"
#include "lookups/TEmployeeLookup.h"
#include "lookups/TEquipmentLookup.h"
#include "lookups/TFeedbackTypeLookupForm.h"
#include "lookups/TOperationLookup.h"
#include "lookups/TOperationTypeLookupForm.h"
#include "lookups/TResourceGroupLookup.h"
#include "lookups/TRoutingPlanLookup.h"
#include "lookups/TRoutingPlanTypeLookupForm.h"
#include "lookups/TTarihLookUp.h"
#include "lookups/TWOTypeLookupForm.h"
#include "lookups/TWorkCenterLookup.h"
#include "texts/MessageTable.h"
#include "workorders/TWorkOrderLookup.h"
#include "workshop/TFeedbackFlexFieldForm.h"
#include "workshop/TLaborFeedbackLookup.h"

#include "support/TestDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>

namespace torvel::test {

// The six languages shipped beside the program.
inline QStringList shippedLanguages()
{
    return {QStringLiteral("Spanish"), QStringLiteral("Turkish"), QStringLiteral("German"),
            QStringLiteral("French"),  QStringLiteral("Italian"), QStringLiteral("Russian")};
}

// Program files whose LocalSettings.DB names the language, in force (through
// TORVEL_PROGRAM_FILES) for as long as this lives.
class LanguageWorkstation {
public:
    LanguageWorkstation(const TestDatabase& db, const QString& language)
        : m_previous(qgetenv("TORVEL_PROGRAM_FILES")), m_hadPrevious(qEnvironmentVariableIsSet("TORVEL_PROGRAM_FILES"))
    {
        db.writeWorkstationFiles(m_dir.path());
        const QString file = QDir(m_dir.path()).filePath(QStringLiteral("Torvel/LocalSettings.DB"));
        LocalSettings settings = LocalSettingsFile::read(file, ProgramPaths::localTablePassword());
        settings.language = language;
        LocalSettingsFile::write(file, settings, ProgramPaths::localTablePassword());
        qputenv("TORVEL_PROGRAM_FILES", m_dir.path().toUtf8());
    }
    ~LanguageWorkstation()
    {
        if (m_hadPrevious) {
            qputenv("TORVEL_PROGRAM_FILES", m_previous);
        } else {
            qunsetenv("TORVEL_PROGRAM_FILES");
        }
    }
    QString programFilesDir() const { return m_dir.path(); }
    LanguageWorkstation(const LanguageWorkstation&) = delete;
    LanguageWorkstation& operator=(const LanguageWorkstation&) = delete;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};

inline LoginSession administratorSession()
{
    const QString all = QStringLiteral("Insert/Delete");
    return LoginSession(QStringLiteral("Admin"), QString(), {all, all, all, all});
}

// Every dialog class with a section of its own, made on the data module's
// connection. The main window, the login window and the About box are made
// by the tests themselves (they need more than a connection). A new dialog
// class goes here; the completeness test finds a class missing from this
// table in the sources.
struct DialogClass {
    const char* section;
    std::function<std::unique_ptr<QWidget>(ProductionDataModule&, const MessageTable&, QWidget*)> create;
};

template <typename Dialog>
DialogClass onConnection(const char* section)
{
    return {section, [](ProductionDataModule& module, const MessageTable&, QWidget* owner) {
                return std::unique_ptr<QWidget>(new Dialog(module.productionDatabase(), owner));
            }};
}

inline QList<DialogClass> dialogClasses()
{
    return {
        onConnection<TUserLookup>("TUserLookup"),
        onConnection<TWorkOrderLookup>("TWorkOrderLookup"),
        onConnection<TLaborFeedbackLookup>("TLaborFeedbackLookup"),
        onConnection<TFeedbackFlexFieldForm>("TFeedbackFlexFieldForm"),
        onConnection<TBOMLookup>("TBOMLookup"),
        onConnection<TBOMTypeLookupForm>("TBOMTypeLookupForm"),
        onConnection<TBreakdownCodeLookupForm>("TBreakdownCodeLookupForm"),
        onConnection<TComponentLookup>("TComponentLookup"),
        onConnection<TDefectLookup>("TDefectLookup"),
        onConnection<TDepartmentLookup>("TDepartmentLookup"),
        onConnection<TEmployeeLookup>("TEmployeeLookup"),
        onConnection<TEquipmentLookup>("TEquipmentLookup"),
        onConnection<TFeedbackTypeLookupForm>("TFeedbackTypeLookupForm"),
        onConnection<TOperationLookup>("TOperationLookup"),
        onConnection<TOperationTypeLookupForm>("TOperationTypeLookupForm"),
        onConnection<TResourceGroupLookup>("TResourceGroupLookup"),
        onConnection<TRoutingPlanLookup>("TRoutingPlanLookup"),
        onConnection<TRoutingPlanTypeLookupForm>("TRoutingPlanTypeLookupForm"),
        onConnection<TWOTypeLookupForm>("TWOTypeLookupForm"),
        onConnection<TWorkCenterLookup>("TWorkCenterLookup"),
        {"TTarihLookUp",
         [](ProductionDataModule&, const MessageTable&, QWidget* owner) {
             return std::unique_ptr<QWidget>(new TTarihLookUp(owner));
         }},
        {"TBOMTreeForm",
         [](ProductionDataModule& module, const MessageTable& messages, QWidget* owner) {
             return std::unique_ptr<QWidget>(new TBOMTreeForm(module, module.bomTree(), messages, owner));
         }},
        {"TAboutBox",
         [](ProductionDataModule&, const MessageTable&, QWidget* owner) {
             return std::unique_ptr<QWidget>(new TAboutBox(owner));
         }},
    };
}

} // namespace torvel::test
