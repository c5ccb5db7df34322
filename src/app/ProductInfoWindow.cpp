#include "ProductInfoWindow.h"

#include "LocalPageView.h"

#include <QVBoxLayout>

// The page is a resource of the app library, which a static library must
// register itself.
static void registerProductInfoPage()
{
    Q_INIT_RESOURCE(app);
}

namespace torvel {

ProductInfoWindow::ProductInfoWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_view(new LocalPageView(this))
{
    registerProductInfoPage();
    setObjectName(QStringLiteral("ProductInfoWindow"));
    setWindowTitle(QStringLiteral("Torvel Production Control"));
    m_view->setObjectName(QStringLiteral("ProductInfoBrowser"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->showResource(QStringLiteral(":/app/productinfo.html"));
    resize(320, 420);
}

} // namespace torvel
