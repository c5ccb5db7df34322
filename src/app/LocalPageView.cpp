#include "LocalPageView.h"

#include <QCoreApplication>
#include <QUrl>

#include <unistd.h>

namespace torvel {

LocalPageView::LocalPageView(QWidget* parent) : QWebEngineView(parent)
{
    connect(this, &QWebEngineView::loadStarted, this, [this] { m_found = false; });
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) { m_found = ok; });
}

void LocalPageView::prepareProcess()
{
    // The web engine renders through OpenGL contexts it shares with the
    // widgets' own; Qt can only arrange that before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Chromium's sandbox refuses to run as root, and the program does run as
    // root on build machines (under Xvfb). Only then is the sandbox switched
    // off, and a value the user set is left alone.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
}

void LocalPageView::showFile(const QString& path)
{
    showUrl(path, QUrl::fromLocalFile(path));
}

void LocalPageView::showResource(const QString& resourcePath)
{
    showUrl(resourcePath, QUrl(QStringLiteral("qrc") + resourcePath));
}

void LocalPageView::showUrl(const QString& path, const QUrl& url)
{
    m_path = path;
    m_found = false;
    setUrl(url);
}

} // namespace torvel
