#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace torvel {

class ReportDataSet;

// What a text object's references stand for at one moment of the layout:
// the current row of each dataset, the page number and the page count.
struct ReportPosition {
    QHash<QString, int> rows; // dataset name in lower case -> current row
    int page = 1;
    int totalPages = 1;
};

// Replaces [Dataset."Field"], [Page] and [TotalPages] in a text. A value is
// shown in the object's display format: for dates and times a pattern such as
// "dd.MM.yyyy HH:mm", for numbers "0.00" or "#,##0.00" (decimals after the
// point, grouping with the comma). An unknown reference stays as written, so
// a misspelt layout shows its fault on the page.
class ReportFieldText {
public:
    explicit ReportFieldText(const QHash<QString, const ReportDataSet*>& datasets);

    QString expand(const QString& text, const QString& format, const ReportPosition& position) const;
    static QString formatValue(const QVariant& value, const QString& format);

private:
    QString reference(QStringView inside, const QString& format, const ReportPosition& position, bool& known) const;

    QHash<QString, const ReportDataSet*> m_datasets; // by name in lower case
};

} // namespace torvel
