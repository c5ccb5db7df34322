#pragma once

#include "widgets/DatasetModel.h"

#include <QSet>

namespace torvel {

// The lines of a detail grid, where some stored columns are shown but not
// edited in place (names copied from elsewhere, for instance).
class DetailLinesModel : public DatasetModel {
    Q_OBJECT
public:
    using DatasetModel::DatasetModel;

    void setFieldReadOnly(const QString& field);
    bool isColumnEditable(int column) const override;

private:
    QSet<QString> m_readOnlyFields;   // lower case
};

} // namespace torvel
