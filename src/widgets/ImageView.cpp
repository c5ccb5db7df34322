/*
 * Implements ImageView's display and its user changes: key, clipboard and drop events feed
 * loadFile(), paste() and clearImage(), which all end in changeByUser(). That checks the read-only
 * flag and the change guard before storing the picture through setImage() and emitting
 * imageEdited(). Painting draws a checkered tile under the picture placed by fittedRect();
 * toJpeg() and fromBytes() convert between QImage and stored bytes.
 */
#include "ImageView.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

namespace torvel {

namespace {
constexpr int chessSquare = 8;

// A 16x16 tile with grey squares top-left and bottom-right; tiled, it gives the 8-pixel
// checkerboard.
QPixmap chessboard()
{
    QPixmap tile(2 * chessSquare, 2 * chessSquare);
    tile.fill(Qt::white);
    QPainter painter(&tile);
    const QColor grey(0xcc, 0xcc, 0xcc);
    painter.fillRect(0, 0, chessSquare, chessSquare, grey);
    painter.fillRect(chessSquare, chessSquare, chessSquare, chessSquare, grey);
    return tile;
}

// Returns the path of the first URL that is a local file, skipping remote ones, or an empty
// string.
QString firstLocalFile(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls()) {
        return {};
    }
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}
} // namespace

ImageView::ImageView(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Strong focus lets the view receive the paste and delete keys.
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setMinimumSize(64, 64);
}

void ImageView::setImage(const QImage& image)
{
    m_image = image;
    update();
}

bool ImageView::changeByUser(const QImage& image)
{
    // Read-only is checked first, so the guard is asked only when a change is possible.
    if (m_readOnly || (m_changeGuard && !m_changeGuard())) {
        return false;
    }
    setImage(image);
    emit imageEdited();
    return true;
}

bool ImageView::loadFile(const QString& path, QString* errorMessage)
{
    QImageReader reader(path);
    // Applies orientation metadata stored in the file before the picture is used.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // Only a read failure fills errorMessage; a refusal by the guard returns false with it
    // untouched.
    if (image.isNull()) {
        if (errorMessage) {
            *errorMessage = tr("The file '%1' could not be read as a picture: %2").arg(path, reader.errorString());
        }
        return false;
    }
    return changeByUser(image);
}

bool ImageView::paste()
{
    const QImage image = QApplication::clipboard()->image();
    return !image.isNull() && changeByUser(image);
}

// With no picture, nothing is asked or emitted.
bool ImageView::clearImage() { return hasImage() && changeByUser(QImage()); }

QByteArray ImageView::toJpeg(const QImage& image, int quality)
{
    if (image.isNull()) {
        return {};
    }
    QImage opaque = image;
    // Transparent areas are painted onto white, so they come out white in the JPEG.
    if (image.hasAlphaChannel()) {
        opaque = QImage(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    opaque.save(&buffer, "JPG", quality);
    return bytes;
}

QImage ImageView::fromBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        return {};
    }
    return QImage::fromData(bytes);
}

QSize ImageView::sizeHint() const { return {240, 180}; }

QRect ImageView::fittedRect(const QSize& image, const QRect& area)
{
    if (image.isEmpty() || area.isEmpty()) {
        return {};
    }
    // Example: a 400x200 picture in a 200x200 area at (0,0) scales to 200x100 and is centred at
    // (0,50).
    const QSize size = image.scaled(area.size(), Qt::KeepAspectRatio);
    return QRect(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                 size.width(), size.height());
}

void ImageView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    // Built once, on the first paint of any view.
    static const QPixmap tile = chessboard();
    painter.drawTiledPixmap(area, tile);
    if (hasImage()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(fittedRect(m_image.size(), area), m_image);
    }
}

void ImageView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        clearImage();
    } else {
        // Other keys go to QFrame and are not accepted here.
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ImageView::dragEnterEvent(QDragEnterEvent* event)
{
    // The guard is not asked yet; a refusal shows only at the drop.
    if (!m_readOnly && (event->mimeData()->hasImage() || !firstLocalFile(event->mimeData()).isEmpty())) {
        event->acceptProposedAction();
    }
}

void ImageView::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    bool changed = false;
    // Image data in the drop wins over a file path.
    if (mime->hasImage()) {
        changed = changeByUser(qvariant_cast<QImage>(mime->imageData()));
    } else if (const QString path = firstLocalFile(mime); !path.isEmpty()) {
        changed = loadFile(path);
    }
    // An unaccepted drop tells the drag source nothing was taken.
    if (changed) {
        event->acceptProposedAction();
    }
}

} // namespace torvel
