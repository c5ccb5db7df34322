#pragma once

#include <QWebEngineView>

namespace torvel {

// Shows a local HTML page in a real web view, scripts and style sheets
// included. The program neither writes nor checks these pages: a missing file
// gives the view's own error page and nothing else happens.
class LocalPageView : public QWebEngineView {
    Q_OBJECT
public:
    explicit LocalPageView(QWidget* parent = nullptr);

    // What every process that shows these views must do before it creates its
    // QApplication.
    static void prepareProcess();

    void showFile(const QString& path);
    void showResource(const QString& resourcePath);   // ":/..." pages shipped with the program
    const QString& shownPath() const { return m_path; }
    // True once the page last asked for has loaded; false while it loads and
    // when the view shows its error page instead.
    bool hasPage() const { return m_found; }

private:
    void showUrl(const QString& path, const QUrl& url);

    QString m_path;
    bool m_found = false;
};

} // namespace torvel
