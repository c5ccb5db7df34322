/*
 * Builds and shows the About dialog: centred labels for the product, the version and an empty
 * translator line, plus an OK button that accepts. showAboutBox creates it on the stack and runs
 * it modally through the Prompter, so it is destroyed when the call returns.
 */
#include "AboutBox.h"

#include "texts/DialogLanguage.h"
#include "widgets/Prompter.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvel {

namespace {
QLabel* addLabel(QWidget* owner, QVBoxLayout* layout, const char* name, const QString& text)
{
    auto* label = new QLabel(text, owner);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return label;
}
} // namespace

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner), m_okButton(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    auto* layout = new QVBoxLayout(this);
    QLabel* product = addLabel(this, layout, "ProductName", QStringLiteral("Torvel Production Control"));
    QFont bold = product->font();
    bold.setBold(true);
    // The product name is drawn 1.3 times the default size, so 9 pt becomes 11.7 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    product->setFont(bold);
    addLabel(this, layout, "Version", QStringLiteral("Software  Version 2.0"));
    addLabel(this, layout, "TranlatorLabel", QString());
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(m_okButton, 0, Qt::AlignHCenter);
    // At least 300 by 160, or larger when the contents need it; fixed so the user cannot resize
    // it.
    setFixedSize(sizeHint().expandedTo(QSize(300, 160)));
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // The main window's language, taken over each time the box is shown.
    DialogLanguage::applyTo(*this);
    // The language is applied before the base event, so the texts are in place when the box
    // appears.
    QDialog::showEvent(event);
}

void showAboutBox(QWidget* owner)
{
    TAboutBox box(owner);
    Prompter::current().exec(box);
}

} // namespace torvel
