/*
 * Builds a modal dialog with two rows of operator and value combos joined by AND/OR radio buttons,
 * and turns what is entered back into a custom GridColumnFilter. The constructor fills the combos,
 * lays them out and preloads the current custom filter through showCondition. filter() reads both
 * rows through condition() and combines whichever conditions were chosen. accept() checks each
 * chosen operand against the sample value of the column, and it only closes the dialog when every
 * operand passes.
 */
#include "GridFilterDialog.h"

#include "GridTexts.h"
#include "Prompter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace torvel {

namespace {
// This order is the order of both operator combos. Each item stores the operator as int data, so
// selectOperator and condition() find it by value, not by position.
constexpr GridFilterOperator OfferedOperators[] = {
    GridFilterOperator::Equal,        GridFilterOperator::NotEqual,       GridFilterOperator::Less,
    GridFilterOperator::LessEqual,    GridFilterOperator::Greater,        GridFilterOperator::GreaterEqual,
    GridFilterOperator::Like,         GridFilterOperator::NotLike,        GridFilterOperator::IsBlank,
    GridFilterOperator::IsNotBlank,   GridFilterOperator::BeginsWith,     GridFilterOperator::DoesNotBeginWith,
    GridFilterOperator::EndsWith,     GridFilterOperator::DoesNotEndWith, GridFilterOperator::Contains,
    GridFilterOperator::DoesNotContain,
};
// Data of the blank first entry of the second combo. condition() reads it as "no condition", so
// the second row stays out of the filter unless an operator is picked there.
constexpr int NoOperator = -1;
} // namespace

GridFilterDialog::GridFilterDialog(const QString& columnCaption, const QStringList& values, const QVariant& sample,
                                   const GridColumnFilter* current, QWidget* parent)
    : QDialog(parent),
      m_sample(sample),
      m_firstOperator(new QComboBox(this)),
      m_firstValue(new QComboBox(this)),
      m_secondOperator(new QComboBox(this)),
      m_secondValue(new QComboBox(this)),
      m_and(new QRadioButton(GridTexts::text(GridTextKey::FilterDialogOperationAnd), this)),
      m_or(new QRadioButton(GridTexts::text(GridTextKey::FilterDialogOperationOr), this))
{
    setObjectName(QStringLiteral("GridFilterDialog"));
    setWindowTitle(GridTexts::text(GridTextKey::FilterDialogCaption));
    m_firstOperator->setObjectName(QStringLiteral("firstOperator"));
    m_firstValue->setObjectName(QStringLiteral("firstValue"));
    m_secondOperator->setObjectName(QStringLiteral("secondOperator"));
    m_secondValue->setObjectName(QStringLiteral("secondValue"));
    m_and->setObjectName(QStringLiteral("andButton"));
    m_or->setObjectName(QStringLiteral("orButton"));
    // On an empty combo, the first addItem becomes current. The first row therefore starts on the
    // first offered operator, and the second row starts on the blank entry.
    fillOperators(m_firstOperator, false);
    fillOperators(m_secondOperator, true);
    for (QComboBox* value : {m_firstValue, m_secondValue}) {
        value->setEditable(true);
        value->addItems(values);
        // Index -1 leaves the editable value empty instead of showing the first listed value.
        value->setCurrentIndex(-1);
        value->setMinimumWidth(180);
    }
    m_and->setChecked(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(GridTexts::text(GridTextKey::FilterDialogRows), this));
    auto* caption = new QLabel(columnCaption, this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);
    auto* conditions = new QGridLayout;
    conditions->addWidget(m_firstOperator, 0, 0);
    conditions->addWidget(m_firstValue, 0, 1);
    auto* join = new QHBoxLayout;
    join->addWidget(m_and);
    join->addWidget(m_or);
    join->addStretch();
    conditions->addLayout(join, 1, 0, 1, 2);
    conditions->addWidget(m_secondOperator, 2, 0);
    conditions->addWidget(m_secondValue, 2, 1);
    layout->addLayout(conditions);
    // The two hint lines name the wildcards that the Like operators pass through unescaped.
    const QString use = GridTexts::text(GridTextKey::FilterDialogUse);
    layout->addWidget(new QLabel(use + QStringLiteral(" _ ") + GridTexts::text(GridTextKey::FilterDialogSingleCharacter), this));
    layout->addWidget(new QLabel(use + QStringLiteral(" % ") + GridTexts::text(GridTextKey::FilterDialogCharactersSeries), this));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(GridTexts::text(GridTextKey::FilterDialogOk), QDialogButtonBox::AcceptRole);
    buttons->addButton(GridTexts::text(GridTextKey::FilterDialogCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Only a Custom filter is shown. A values, blanks or other filter leaves the default rows, and
    // a missing second condition leaves the second row blank.
    if (current && current->kind() == GridColumnFilter::Kind::Custom) {
        showCondition(m_firstOperator, m_firstValue, current->first());
        if (current->second()) {
            showCondition(m_secondOperator, m_secondValue, *current->second());
        }
        (current->joinsWithOr() ? m_or : m_and)->setChecked(true);
    }
}

void GridFilterDialog::fillOperators(QComboBox* combo, bool withNone)
{
    if (withNone) {
        combo->addItem(QString(), NoOperator);
    }
    for (const GridFilterOperator op : OfferedOperators) {
        combo->addItem(GridTexts::text(GridFilterCondition::operatorTextKey(op)), static_cast<int>(op));
    }
}

void GridFilterDialog::selectOperator(QComboBox* combo, GridFilterOperator op)
{
    // findData gives -1 for an operator not in the list, which leaves the combo with no selection.
    // condition() then treats that row as unchosen.
    combo->setCurrentIndex(combo->findData(static_cast<int>(op)));
}

void GridFilterDialog::showCondition(QComboBox* op, QComboBox* value, const GridFilterCondition& condition)
{
    selectOperator(op, condition.op);
    // The operand goes into the edit text even when it is not one of the listed values.
    value->setEditText(condition.operand);
}

std::optional<GridFilterCondition> GridFilterDialog::condition(const QComboBox* op, const QComboBox* value) const
{
    // With no selection, currentData is invalid and converts to 0, which may be a real operator's
    // value. That is why the index is tested as well.
    const int chosen = op->currentData().toInt();
    if (op->currentIndex() < 0 || chosen == NoOperator) {
        return std::nullopt;
    }
    GridFilterCondition condition;
    condition.op = static_cast<GridFilterOperator>(chosen);
    // The typed text is taken as is; an empty operand is allowed here.
    condition.operand = value->currentText();
    return condition;
}

std::optional<GridColumnFilter> GridFilterDialog::filter() const
{
    // If only the second row is chosen, it becomes the single condition and the AND/OR choice is
    // dropped. If both are chosen, they are joined by the checked radio button.
    const auto first = condition(m_firstOperator, m_firstValue);
    const auto second = condition(m_secondOperator, m_secondValue);
    if (!first && !second) {
        return std::nullopt;
    }
    if (!first) {
        return GridColumnFilter::custom(*second);
    }
    return GridColumnFilter::custom(*first, second, m_or->isChecked());
}

void GridFilterDialog::accept()
{
    // An unchosen row yields nullopt and is skipped, so only chosen operands are validated.
    for (const auto& condition : {this->condition(m_firstOperator, m_firstValue),
                                  this->condition(m_secondOperator, m_secondValue)}) {
        // Returning before QDialog::accept keeps the dialog open with its entries intact after the
        // warning.
        if (condition && !condition->operandIsValidFor(m_sample)) {
            Prompter::current().message(GridTexts::text(GridTextKey::FilterDialogInvalidValue), Prompter::Icon::Warning);
            return;
        }
    }
    QDialog::accept();
}

} // namespace torvel
