#pragma once

#include "TableExporter.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace torvel {

// Asks where and how to export: the format (HTML preselected), the file and
// whether to open it when done.
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    // baseName: the file name offered, without suffix.
    ExportDialog(const QString& baseName, QWidget* parent = nullptr);

    ExportFormat format() const;
    void setFormat(ExportFormat format);
    QString filePath() const;
    void setFilePath(const QString& path);
    bool opensWhenDone() const;
    void setOpensWhenDone(bool open);

    QListWidget* formatList() const { return m_formats; }
    QLineEdit* fileEdit() const { return m_file; }

private:
    void formatChanged();
    void browse();

    QListWidget* m_formats;
    QLineEdit* m_file;
    QPushButton* m_browse;
    QCheckBox* m_open;
};

} // namespace torvel
