#pragma once

#include <QGroupBox>

class QPushButton;

namespace torvel {

class ProductionDataModule;

// The group "Flexible Fields": the twelve values of the current feedback
// record under their site-wide titles, in two columns of six, and the
// "Field Title" button that opens the title window. The values row comes
// into being when the first value is typed.
class FlexibleFieldsTab : public QGroupBox {
    Q_OBJECT
public:
    FlexibleFieldsTab(ProductionDataModule& module, QWidget* parent = nullptr);

    QPushButton* titleButton() const { return m_titleButton; }

private:
    void editTitles();

    ProductionDataModule& m_module;
    QPushButton* m_titleButton;
};

} // namespace torvel
