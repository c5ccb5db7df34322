#include "LocalPageView.h"

#include <QFileInfo>
#include <QUrl>

namespace torvel {

LocalPageView::LocalPageView(QWidget* parent) : QTextBrowser(parent)
{
    setOpenExternalLinks(true);
}

void LocalPageView::showFile(const QString& path)
{
    m_path = path;
    m_found = QFileInfo(path).isFile();
    if (!m_found) {
        showMissing(path);
        return;
    }
    setSource(QUrl::fromLocalFile(path));
}

void LocalPageView::showResource(const QString& resourcePath)
{
    m_path = resourcePath;
    m_found = QFileInfo::exists(resourcePath);
    if (!m_found) {
        showMissing(resourcePath);
        return;
    }
    setSource(QUrl(QStringLiteral("qrc") + resourcePath));
}

void LocalPageView::showMissing(const QString& path)
{
    setHtml(QStringLiteral("<h3>This page cannot be displayed</h3><p>The file <tt>%1</tt> was not found.</p>")
                .arg(path.toHtmlEscaped()));
}

} // namespace torvel
