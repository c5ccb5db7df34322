#pragma once

#include <QWidget>

namespace torvel {

// The product picture of the login window, drawn rather than shipped so it
// scales with the window.
class ProductPicture : public QWidget {
    Q_OBJECT
public:
    explicit ProductPicture(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {420, 170}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace torvel
