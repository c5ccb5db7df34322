/*
 * Tests ImageView's static helpers and the widget itself. fittedRect scales a picture size to fit
 * an area with its proportions kept and centres it there; toJpeg and fromBytes encode and decode
 * JPEG bytes. The widget tests check painting over a chessboard background and the user's edits.
 * Edits made by the user emit imageEdited, are refused when read-only and pass a change guard that
 * can refuse them, while setImage from the program emits nothing.
 */
#include "widgets/ImageView.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace torvel;

namespace {
// Makes a picture of one colour; RGB32 by default, so it has no alpha unless a format with alpha
// is asked for.
QImage filled(int width, int height, QColor color, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    image.fill(color);
    return image;
}

// Compares colours channel by channel within a tolerance and ignores alpha, since JPEG is lossy
// and shifts values slightly.
bool near(QColor a, QColor b, int tolerance = 12)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}
} // namespace

class ImageViewTest : public QObject {
    Q_OBJECT

private slots:
    void fittedRect_data();
    void fittedRect();
    void jpegRoundTrip();
    void transparencyGoesOnWhite();
    void bytesThatAreNoPicture();
    void drawsThePictureOnAChessboard();
    void userChanges();
    void refusedOrReadOnlyChangesLeaveThePicture();
    void loadFile();
};

void ImageViewTest::fittedRect_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("fitted");
    // 200×100 into 100×100 scales by 0.5 to 100×50, centred vertically: top = (100 − 50) / 2 = 25.
    QTest::newRow("wide picture in a square") << QSize(200, 100) << QRect(0, 0, 100, 100) << QRect(0, 25, 100, 50);
    // 100×400 scales by 0.25 to 25×100; left = (100 − 25) / 2 = 37.5, which the expected rect
    // holds as 37.
    QTest::newRow("tall picture in a square") << QSize(100, 400) << QRect(0, 0, 100, 100) << QRect(37, 0, 25, 100);
    // 10×10 in 50×100 grows fivefold to 50×50, bounded by the width; top = 5 + (100 − 50) / 2 =
    // 30.
    QTest::newRow("small picture grows") << QSize(10, 10) << QRect(5, 5, 50, 100) << QRect(5, 30, 50, 50);
    QTest::newRow("same proportions") << QSize(640, 480) << QRect(1, 1, 320, 240) << QRect(1, 1, 320, 240);
    // An empty size or an area of zero width yields a null rect.
    QTest::newRow("no picture") << QSize() << QRect(0, 0, 10, 10) << QRect();
    QTest::newRow("no area") << QSize(10, 10) << QRect(0, 0, 0, 10) << QRect();
}

void ImageViewTest::fittedRect()
{
    QFETCH(QSize, image);
    QFETCH(QRect, area);
    QFETCH(QRect, fitted);
    QCOMPARE(ImageView::fittedRect(image, area), fitted);
}

void ImageViewTest::jpegRoundTrip()
{
    QImage image = filled(64, 48, QColor(30, 120, 200));
    // The left half turns red, so both colours can be checked well away from the boundary where
    // JPEG blurs them.
    for (int x = 0; x < 32; ++x) {
        for (int y = 0; y < 48; ++y) {
            image.setPixelColor(x, y, QColor(220, 40, 40));
        }
    }
    const QByteArray jpeg = ImageView::toJpeg(image);
    QVERIFY(jpeg.startsWith("\xff\xd8")); // a JPEG start-of-image marker
    const QImage decoded = ImageView::fromBytes(jpeg);
    QCOMPARE(decoded.size(), image.size());
    QVERIFY(near(decoded.pixelColor(8, 24), QColor(220, 40, 40)));
    QVERIFY(near(decoded.pixelColor(56, 24), QColor(30, 120, 200)));
    // A null image encodes to no bytes at all.
    QVERIFY(ImageView::toJpeg(QImage()).isEmpty());
}

void ImageViewTest::transparencyGoesOnWhite()
{
    const QImage transparent = filled(16, 16, Qt::transparent, QImage::Format_ARGB32);
    const QImage decoded = ImageView::fromBytes(ImageView::toJpeg(transparent));
    // Alpha is dropped by painting onto white, so a fully transparent picture decodes as white.
    QVERIFY(near(decoded.pixelColor(8, 8), Qt::white));
}

void ImageViewTest::bytesThatAreNoPicture()
{
    QVERIFY(ImageView::fromBytes(QByteArray()).isNull());
    QVERIFY(ImageView::fromBytes(QByteArray("not a picture at all")).isNull());
    // Keeps only the first 20 bytes of a valid JPEG; that start alone must still decode to a null
    // image.
    QByteArray truncated = ImageView::toJpeg(filled(32, 32, Qt::red));
    truncated.truncate(20);
    QVERIFY(ImageView::fromBytes(truncated).isNull());
}

void ImageViewTest::drawsThePictureOnAChessboard()
{
    ImageView view;
    view.resize(200, 100);
    view.setImage(filled(50, 50, QColor(0, 128, 0)));
    const QImage shot = view.grab().toImage();
    const QRect area = view.contentsRect();
    // The picture's place is computed with fittedRect on the contents rect, so the widget is
    // expected to place it the same way.
    const QRect picture = ImageView::fittedRect({50, 50}, area);
    QVERIFY(near(shot.pixelColor(picture.center()), QColor(0, 128, 0), 2));
    // Left of the picture the chessboard shows: two different squares side by side.
    const QPoint board = area.topLeft() + QPoint(2, 2);
    // Squares are taken to be 8 pixels: one step right changes colour, while one step right and
    // down gives the same colour back.
    QVERIFY(shot.pixelColor(board) != shot.pixelColor(board + QPoint(8, 0)));
    QVERIFY(shot.pixelColor(board) == shot.pixelColor(board + QPoint(8, 8)));
}

void ImageViewTest::userChanges()
{
    ImageView view;
    QSignalSpy edited(&view, &ImageView::imageEdited);
    view.setImage(filled(4, 4, Qt::red));
    QCOMPARE(edited.count(), 0); // set by the program, not by the user

    QApplication::clipboard()->setImage(filled(20, 10, Qt::blue));
    view.show();
    view.setFocus();
    // Paste reads the picture from the system clipboard and, being a user edit, emits imageEdited
    // once.
    QTest::keySequence(&view, QKeySequence::Paste);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(view.image().size(), QSize(20, 10));
    QCOMPARE(view.image().pixelColor(0, 0), QColor(Qt::blue));

    QTest::keyClick(&view, Qt::Key_Delete);
    QCOMPARE(edited.count(), 2);
    QVERIFY(!view.hasImage());
    // clearImage returns false and emits nothing when there is no picture.
    QVERIFY(!view.clearImage()); // nothing left to clear
    QCOMPARE(edited.count(), 2);

    QApplication::clipboard()->setText("no picture");
    // A clipboard holding only text leaves the view as it is and makes paste return false.
    QVERIFY(!view.paste());
    QCOMPARE(edited.count(), 2);
}

void ImageViewTest::refusedOrReadOnlyChangesLeaveThePicture()
{
    ImageView view;
    QSignalSpy edited(&view, &ImageView::imageEdited);
    view.setImage(filled(4, 4, Qt::red));
    QApplication::clipboard()->setImage(filled(20, 10, Qt::blue));

    int asked = 0;
    // The guard is asked before each change and can refuse it; here it refuses, so paste and clear
    // both fail and the red 4×4 picture stays.
    view.setChangeGuard([&asked] {
        ++asked;
        return false;
    });
    QVERIFY(!view.paste());
    QVERIFY(!view.clearImage());
    QCOMPARE(asked, 2);
    QCOMPARE(view.image().size(), QSize(4, 4));

    view.setChangeGuard([&asked] {
        ++asked;
        return true;
    });
    // Read-only is checked before the guard, so the guard's count stays at 2.
    view.setReadOnly(true);
    QVERIFY(!view.paste());
    QCOMPARE(asked, 2); // read-only refuses before asking
    QCOMPARE(edited.count(), 0);

    view.setReadOnly(false);
    QVERIFY(view.paste());
    QCOMPARE(asked, 3);
    QCOMPARE(edited.count(), 1);
}

void ImageViewTest::loadFile()
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("machine.png");
    // This is a real PNG; the other file has a .png name but text inside, so loading has to go by
    // content, not by suffix.
    QVERIFY(filled(30, 20, Qt::green).save(picture));
    const QString text = dir.filePath("notes.png");
    {
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }

    ImageView view;
    QSignalSpy edited(&view, &ImageView::imageEdited);
    QString error;
    QVERIFY(view.loadFile(picture, &error));
    QCOMPARE(view.image().size(), QSize(30, 20));
    QCOMPARE(edited.count(), 1);

    QVERIFY(!view.loadFile(text, &error));
    // On failure the message names the file that could not be read, and the picture loaded before
    // stays, with no further imageEdited.
    QVERIFY(error.contains("notes.png"));
    QVERIFY(!view.loadFile(dir.filePath("missing.jpg"), &error));
    QCOMPARE(view.image().size(), QSize(30, 20));
    QCOMPARE(edited.count(), 1);
}

QTEST_MAIN(ImageViewTest)
#include "tst_ImageView.moc"
