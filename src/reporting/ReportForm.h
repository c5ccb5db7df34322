#pragma once

#include "Report.h"
#include "ReportQuery.h"

#include <QDialog>
#include <QList>
#include <QString>

namespace torvel {

class Connection;
class TableCursor;

// The small window a report lives on: the record's ID, the statements that
// feed the report's datasets and the layout of the language in force. It is
// not shown; its "Show" step lays the report out and opens the preview.
class ReportForm : public QDialog {
    Q_OBJECT
public:
    struct Definition {
        QString objectName;
        QString caption;
        QString layoutName;      // ProductionOrder -> Reports/ProductionOrder.<Language>.xml
        QString masterDataset;   // the dataset whose single row is the record
        QList<ReportQuery> queries; // run in this order
    };

    ReportForm(Definition definition, Connection& connection, QString language, QWidget* parent = nullptr);

    void setRecordId(int id) { m_recordId = id; }
    int recordId() const { return m_recordId; }
    void setReportsFolder(const QString& folder) { m_reportsFolder = folder; }
    const QString& reportsFolder() const { return m_reportsFolder; }

    // Chooses the layout and reads every dataset anew. Throws DatabaseError.
    Report prepare();
    // Why the language's layout file was not used, after prepare(); empty when it was.
    const QString& layoutProblem() const { return m_layoutProblem; }
    const QString& layoutFile() const { return m_layoutFile; }
    // Whether the record exists, after prepare().
    bool foundRecord() const { return m_foundRecord; }

    // The "Show" step: prepares and shows the modal preview; a layout file
    // that could not be read is reported first. Database errors reach the
    // user through the standard error dialog.
    void showReport();
    // "Print" on an entry screen: the record the cursor stands on, as stored.
    // A new record not yet posted has nothing stored to print, which is said
    // instead of showing an empty page.
    void printCurrentRecord(const TableCursor& cursor, QStringView keyField = u"RecordID");

private:
    Definition m_definition;
    Connection& m_connection;
    QString m_language;
    QString m_reportsFolder;
    QString m_layoutProblem;
    QString m_layoutFile;
    bool m_foundRecord = false;
    int m_recordId = 0;
};

} // namespace torvel
