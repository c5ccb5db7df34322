/*
 * Builds the export dialog: a list of formats whose items carry the format value, a file path with
 * Browse, and an open-when-done check box. Selecting a format enables the file widgets only for
 * formats that write a file, and gives the path that format's suffix.
 */
#include "ExportDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvel {

ExportDialog::ExportDialog(const QString& baseName, QWidget* parent)
    : QDialog(parent),
      m_formats(new QListWidget(this)),
      m_file(new QLineEdit(this)),
      m_browse(new QPushButton(tr("Browse..."), this)),
      m_open(new QCheckBox(tr("Open the file when done"), this))
{
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(tr("Export"));
    m_formats->setObjectName(QStringLiteral("FormatList"));
    m_file->setObjectName(QStringLiteral("FileEdit"));
    m_browse->setObjectName(QStringLiteral("BrowseButton"));
    m_open->setObjectName(QStringLiteral("OpenWhenDoneCheck"));
    // Rows follow TableExporter::formats() in order, which setFormat() relies on when it maps a
    // format to a row. Each item keeps its format value under Qt::UserRole.
    for (const ExportFormat format : TableExporter::formats()) {
        auto* item = new QListWidgetItem(TableExporter::formatName(format), m_formats);
        item->setData(Qt::UserRole, int(format));
    }
    QString safeName = baseName;
    // A slash in the offered name would otherwise create a subdirectory, so it becomes a hyphen.
    safeName.replace(QLatin1Char('/'), QLatin1Char('-'));
    m_file->setText(QDir::home().filePath(safeName + QStringLiteral(".html")));
    m_open->setChecked(true);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(m_browse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_formats);
    layout->addLayout(fileRow);
    layout->addWidget(m_open);
    layout->addWidget(buttons);

    connect(m_formats, &QListWidget::currentRowChanged, this, &ExportDialog::formatChanged);
    connect(m_browse, &QPushButton::clicked, this, &ExportDialog::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The connection is already made, so selecting the first row here runs formatChanged() and
    // puts the chosen format's suffix on the initial ".html" path.
    setFormat(ExportFormat::Html);
}

ExportFormat ExportDialog::format() const
{
    const QListWidgetItem* item = m_formats->currentItem();
    return item ? ExportFormat(item->data(Qt::UserRole).toInt()) : ExportFormat::Html;
}

// A format missing from formats() gives index -1, which clears the selection, and format() then
// falls back to Html.
void ExportDialog::setFormat(ExportFormat format)
{
    m_formats->setCurrentRow(int(TableExporter::formats().indexOf(format)));
}

QString ExportDialog::filePath() const { return m_file->text(); }

void ExportDialog::setFilePath(const QString& path) { m_file->setText(path); }

// The clipboard never opens anything, whatever the check box says.
bool ExportDialog::opensWhenDone() const { return m_open->isChecked() && format() != ExportFormat::Clipboard; }

void ExportDialog::setOpensWhenDone(bool open) { m_open->setChecked(open); }

void ExportDialog::formatChanged()
{
    const ExportFormat chosen = format();
    const bool toFile = chosen != ExportFormat::Clipboard;
    m_file->setEnabled(toFile);
    m_browse->setEnabled(toFile);
    m_open->setEnabled(toFile);
    // An empty path stays empty rather than becoming only a suffix.
    if (!toFile || m_file->text().isEmpty()) {
        return;
    }
    // Keeps the directory and the complete base name: "Orders.old.html" becomes "Orders.old."
    // followed by the new suffix.
    const QFileInfo current(m_file->text());
    m_file->setText(current.dir().filePath(current.completeBaseName() + QLatin1Char('.')
                                           + TableExporter::suffix(chosen)));
}

void ExportDialog::browse()
{
    // A cancelled file dialog returns an empty string, so the typed path stays.
    const QString chosen = QFileDialog::getSaveFileName(this, windowTitle(), m_file->text());
    if (!chosen.isEmpty()) {
        m_file->setText(chosen);
    }
}

} // namespace torvel
