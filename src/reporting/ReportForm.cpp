/*
 * A dialog that gathers a record's report data and shows its preview: prepare() picks the layout
 * and reads each query's dataset for the current record ID, and showReport() lays that report out
 * into pages for the preview.
 */
#include "ReportForm.h"

#include "ReportLayoutSource.h"
#include "ReportPreview.h"

#include "dataset/TableCursor.h"
#include "widgets/ErrorBoundary.h"
#include "widgets/Prompter.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace torvel {

ReportForm::ReportForm(Definition definition, Connection& connection, QString language, QWidget* parent)
    : QDialog(parent), m_definition(std::move(definition)), m_connection(connection), m_language(std::move(language)),
      m_reportsFolder(ReportLayoutSource::reportsFolder())
{
    setObjectName(m_definition.objectName);
    setWindowTitle(m_definition.caption);
    auto* show = new QPushButton(tr("Show"), this);
    show->setObjectName(QStringLiteral("ShowButton"));
    connect(show, &QPushButton::clicked, this, &ReportForm::showReport);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(show);
}

Report ReportForm::prepare()
{
    Report report;
    // The choice's problem and file replace those left by any earlier call.
    ReportLayoutSource::Choice choice =
        ReportLayoutSource::choose(m_definition.layoutName, m_language, m_reportsFolder);
    m_layoutProblem = choice.problem;
    m_layoutFile = choice.file;
    report.setLayout(std::move(choice.layout));
    for (const ReportQuery& query : std::as_const(m_definition.queries)) {
        // Each query reads with the record ID as set now; a dataset whose name matches an earlier
        // one in any case replaces it.
        report.setDataSet(query.read(m_connection, m_recordId));
    }
    const ReportDataSet* master = report.dataSet(m_definition.masterDataset);
    m_foundRecord = master && master->rowCount() > 0;
    return report;
}

void ReportForm::printCurrentRecord(const TableCursor& cursor, QStringView keyField)
{
    if (cursor.state() == TableCursor::State::Insert) {
        Prompter::current().message(tr("Post the record before printing it."));
        return;
    }
    // In edit the key is the stored one: the report shows what is stored.
    setRecordId(cursor.isActive() ? cursor.value(keyField).toInt() : 0);
    showReport();
}

void ReportForm::showReport()
{
    Report report;
    // When prepare() fails, runAtBoundary returns false and no preview is opened.
    if (!runAtBoundary([&] { report = prepare(); })) {
        return;
    }
    if (!m_layoutProblem.isEmpty()) {
        // A layout problem is only a warning; the report is still shown.
        Prompter::current().message(m_layoutProblem, Prompter::Icon::Warning);
    }
    // The preview is parented to this form's parent, since the form itself is not shown.
    ReportPreview preview(report.prepare(), m_definition.caption, parentWidget());
    Prompter::current().exec(preview);
}

} // namespace torvel
