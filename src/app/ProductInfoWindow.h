#pragma once

#include <QWidget>

namespace torvel {

class LocalPageView;

// The product-information page in a small window of its own: not modal,
// resizable, always on top of the other windows.
class ProductInfoWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProductInfoWindow(QWidget* parent = nullptr);
    LocalPageView* view() const { return m_view; }

private:
    LocalPageView* m_view;
};

} // namespace torvel
