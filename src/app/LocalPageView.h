#pragma once

#include <QTextBrowser>

namespace torvel {

// Shows a local HTML page. The program neither writes nor checks these pages:
// a missing file gives the view's own error page and nothing else happens.
class LocalPageView : public QTextBrowser {
    Q_OBJECT
public:
    explicit LocalPageView(QWidget* parent = nullptr);
    void showFile(const QString& path);
    void showResource(const QString& resourcePath);   // ":/..." pages shipped with the program
    const QString& shownPath() const { return m_path; }
    bool hasPage() const { return m_found; }

private:
    void showMissing(const QString& path);

    QString m_path;
    bool m_found = false;
};

} // namespace torvel
