#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace torvel {

// A report dataset: the rows a report prints under one name, held in memory
// once read (the report passes over them twice).
class ReportDataSet {
public:
    ReportDataSet() = default;
    ReportDataSet(QString name, QStringList fields, std::vector<QVariantList> rows = {});

    const QString& name() const { return m_name; }
    const QStringList& fields() const { return m_fields; }
    int rowCount() const { return int(m_rows.size()); }
    bool hasField(QStringView field) const { return fieldIndex(field) >= 0; }
    // Letter case ignored; an invalid value past the rows or for an unknown field.
    QVariant value(int row, QStringView field) const;
    void appendRow(QVariantList row) { m_rows.push_back(std::move(row)); }

private:
    int fieldIndex(QStringView field) const;

    QString m_name;
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
};

} // namespace torvel
