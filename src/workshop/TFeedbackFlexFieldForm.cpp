#include "TFeedbackFlexFieldForm.h"

#include "data/TableColumns.h"
#include "dataset/DataSource.h"
#include "lookups/DialogPlacement.h"
#include "texts/DialogLanguage.h"
#include "widgets/DataLineEdit.h"
#include "widgets/ErrorBoundary.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvel {

// Builds a fixed-size tool dialog that edits the twelve title columns, Field1 to Field12, through
// a cursor the dialog creates and opens itself. Every way out, whether Close, Escape or the
// window's close, goes through storeAndClose. That posts any pending edit and accepts only when
// storing succeeds.
TFeedbackFlexFieldForm::TFeedbackFlexFieldForm(Connection& connection, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FeedbackFlexFieldForm"));
    setWindowTitle(QStringLiteral("Flexible Field Titles"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // The cursor is a child of the dialog and ends with it. Titles stored here reach other cursors
    // on the table only when those cursors are refreshed.
    m_labels = makeTableCursor(connection, QStringLiteral("dbo.ProductionLaborFeedbackFlexibleFieldLabel"), this);
    m_labels->setObjectName(QStringLiteral("LabelTable"));
    m_labels->open();
    m_source = new DataSource(*m_labels, this);
    m_source->setObjectName(QStringLiteral("LabelDataSource"));

    auto* rows = new QFormLayout;
    rows->setObjectName(QStringLiteral("VerticalGrid"));
    for (int number = 1; number <= 12; ++number) {
        auto* edit = new DataLineEdit(this);
        edit->setObjectName(QStringLiteral("LabelEdit%1").arg(number));
        edit->bind(*m_source, QStringLiteral("Field%1").arg(number));
        rows->addRow(QStringLiteral("Label %1").arg(number), edit);
    }
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("CloseBtn"));
    connect(m_close, &QPushButton::clicked, this, &TFeedbackFlexFieldForm::storeAndClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addWidget(m_close, 0, Qt::AlignRight);
    // The size is fixed after all twelve rows and the button are laid out, so the size hint covers
    // all of them.
    setFixedSize(sizeHint());
}

TFeedbackFlexFieldForm::~TFeedbackFlexFieldForm()
{
    // Titles typed but not stored with "Close" go with the window.
    if (m_labels->isEditing()) {
        m_labels->cancel();
    }
}

void TFeedbackFlexFieldForm::showEvent(QShowEvent* event)
{
    // The language is applied before the base class shows the dialog, and the dialog is centred on
    // its owner only after it is shown.
    DialogLanguage::applyTo(*this);
    QDialog::showEvent(event);
    DialogPlacement::centreOnOwner(*this);
}

// Escape and the window's close land here, so they store the titles just as Close does.
void TFeedbackFlexFieldForm::reject() { storeAndClose(); }

void TFeedbackFlexFieldForm::storeAndClose()
{
    bool stored = false;
    // stored becomes true when there is no pending edit or when post returns true. If post throws,
    // the assignment never happens and stored stays false, so the dialog stays open.
    runAtBoundary([this, &stored] { stored = !m_labels->isEditing() || m_labels->post(); });
    if (stored) {
        QDialog::accept();
    }
}

} // namespace torvel
