#pragma once

#include "GridColumnFilter.h"

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace torvel {

// The custom filter of one column: one or two conditions joined by AND or OR.
class GridFilterDialog : public QDialog {
    Q_OBJECT
public:
    // sample: a value of the column, so typed operands can be checked.
    GridFilterDialog(const QString& columnCaption, const QStringList& values, const QVariant& sample,
                     const GridColumnFilter* current, QWidget* parent = nullptr);

    // The filter as entered; nullopt when no condition was chosen.
    std::optional<GridColumnFilter> filter() const;

    QComboBox* firstOperator() const { return m_firstOperator; }
    QComboBox* firstValue() const { return m_firstValue; }
    QComboBox* secondOperator() const { return m_secondOperator; }
    QComboBox* secondValue() const { return m_secondValue; }
    QRadioButton* andButton() const { return m_and; }
    QRadioButton* orButton() const { return m_or; }
    // Selects an operator in a combo by its value (for callers and tests).
    static void selectOperator(QComboBox* combo, GridFilterOperator op);

    void accept() override;

private:
    std::optional<GridFilterCondition> condition(const QComboBox* op, const QComboBox* value) const;
    void fillOperators(QComboBox* combo, bool withNone);
    void showCondition(QComboBox* op, QComboBox* value, const GridFilterCondition& condition);

    QVariant m_sample;
    QComboBox* m_firstOperator;
    QComboBox* m_firstValue;
    QComboBox* m_secondOperator;
    QComboBox* m_secondValue;
    QRadioButton* m_and;
    QRadioButton* m_or;
};

} // namespace torvel
