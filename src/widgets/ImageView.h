#pragma once

#include <QFrame>
#include <QImage>

#include <functional>

namespace torvel {

// Shows one picture scaled to fit (keeping its proportions) on a chessboard,
// so transparent and white pictures stay visible. The user changes the picture
// by pasting (Ctrl+V), dropping an image file, or clearing it (Delete); each
// such change first asks the change guard (a data-bound view starts an edit
// there, which the record guards may refuse) and then emits imageEdited().
// Setting the picture from code emits nothing.
class ImageView : public QFrame {
    Q_OBJECT

public:
    explicit ImageView(QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }
    void setImage(const QImage& image);
    bool hasImage() const { return !m_image.isNull(); }

    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    // Asked before a change by the user; false leaves the picture as it is.
    void setChangeGuard(std::function<bool()> guard) { m_changeGuard = std::move(guard); }

    // Changes by the user. False when nothing changed (read-only, refused by
    // the guard, no picture on the clipboard, a file that is no picture).
    bool loadFile(const QString& path, QString* errorMessage = nullptr);
    bool paste();
    bool clearImage();

    // Pictures are stored as JPEG. Encoding a picture with transparency puts
    // it on white first, since JPEG has no transparency.
    static QByteArray toJpeg(const QImage& image, int quality = 90);
    // Reads JPEG (or any other picture format Qt knows); null for anything else.
    static QImage fromBytes(const QByteArray& bytes);

    QSize sizeHint() const override;

    // The area the picture is drawn into, for a given widget content rect.
    static QRect fittedRect(const QSize& image, const QRect& area);

signals:
    void imageEdited();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool changeByUser(const QImage& image);

    QImage m_image;
    bool m_readOnly = false;
    std::function<bool()> m_changeGuard;
};

} // namespace torvel
