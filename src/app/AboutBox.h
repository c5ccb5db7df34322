#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace torvel {

// The About box: product name, version and the translator's name, which only
// a language file fills.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner = nullptr);
    QPushButton* okButton() const { return m_okButton; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* m_okButton;
};

// Opens the About box modally on its owner and destroys it when it closes.
void showAboutBox(QWidget* owner);

} // namespace torvel
