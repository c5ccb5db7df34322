/*
 * Produces the JPEG machine pictures of the demo data. machinePicture clears a 320 × 240 canvas,
 * paints a grey floor band from y = 190 down, and chooses a drawing routine by kind from a fixed
 * table, falling back to the cabinet. Each routine paints a few shapes with the shared colours and
 * helpers. The painter's pen and brush carry over from one shape to the next, so each routine sets
 * them before the shapes that need them. After painting, the image is encoded as JPEG into a byte
 * array, and DatabaseError is thrown if encoding fails.
 */
#include "DemoPictures.h"

#include "dataset/DatabaseError.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

namespace torvel::DemoPictures {

namespace {
constexpr int Width = 320;
constexpr int Height = 240;
// Floor is the top of the floor band. Every routine draws its machine so that it ends at y = 190;
// for example, the lathe base is 100 px tall starting at y = 90.
constexpr int Floor = 190;

const QColor Body(70, 110, 150);
const QColor Trim(230, 160, 40);
const QColor Steel(170, 175, 180);
const QColor Dark(40, 45, 50);

// Paints the rounded body and a 12 px trim strip along its lower edge. The dark 2 px pen it sets
// stays on the painter for the shapes drawn after it.
void drawBase(QPainter& p, const QRect& body)
{
    p.setPen(QPen(Dark, 2));
    p.setBrush(Body);
    p.drawRoundedRect(body, 8, 8);
    p.setBrush(Trim);
    p.drawRect(QRect(body.left(), body.bottom() - 12, body.width(), 12));
}

// Paints a 40 × 56 control panel whose top-left corner is at the given point, with a screen near
// the top and a round button of radius 6 centred at (20, 42) inside it.
void drawPanel(QPainter& p, const QPoint& at)
{
    p.setBrush(Dark);
    p.drawRoundedRect(QRect(at, QSize(40, 56)), 4, 4);
    p.setBrush(QColor(120, 200, 255));
    p.drawRect(QRect(at + QPoint(6, 6), QSize(28, 20)));
    p.setBrush(QColor(220, 40, 40));
    p.drawEllipse(at + QPoint(20, 42), 6, 6);
}

void drawLathe(QPainter& p)
{
    drawBase(p, QRect(30, 90, 260, 100));
    p.setBrush(Steel);
    p.drawRect(QRect(50, 110, 50, 50));               // headstock
    p.drawEllipse(QPoint(110, 135), 18, 18);          // chuck
    p.drawRect(QRect(128, 131, 90, 8));               // work piece
    p.drawRect(QRect(218, 118, 36, 34));              // tailstock
    drawPanel(p, QPoint(262, 60));
}

void drawMill(QPainter& p)
{
    drawBase(p, QRect(40, 130, 240, 60));
    p.setBrush(Body);
    p.drawRect(QRect(180, 30, 60, 100));              // column
    p.setBrush(Steel);
    p.drawRect(QRect(110, 45, 80, 40));               // spindle head
    p.drawRect(QRect(140, 85, 12, 30));               // spindle
    p.drawRect(QRect(70, 118, 150, 12));              // table
    drawPanel(p, QPoint(250, 60));
}

void drawSaw(QPainter& p)
{
    drawBase(p, QRect(40, 120, 240, 70));
    p.setBrush(Steel);
    p.drawEllipse(QPoint(150, 90), 45, 45);           // blade
    p.setBrush(Dark);
    p.drawEllipse(QPoint(150, 90), 8, 8);
    p.setBrush(Steel);
    p.drawRect(QRect(20, 112, 280, 8));               // stock on the roller table
    drawPanel(p, QPoint(240, 40));
}

void drawPress(QPainter& p)
{
    // The closed path traces a C shape: a full-height back and a throat cut in from the right
    // between y = 80 and y = 140. The ram and die are drawn inside this throat.
    QPainterPath frame;                               // C-frame
    frame.moveTo(60, 190);
    frame.lineTo(60, 30);
    frame.lineTo(220, 30);
    frame.lineTo(220, 80);
    frame.lineTo(120, 80);
    frame.lineTo(120, 140);
    frame.lineTo(220, 140);
    frame.lineTo(220, 190);
    frame.closeSubpath();
    // There is no drawBase call here, so the pen is set explicitly. Otherwise it would keep the
    // default.
    p.setPen(QPen(Dark, 2));
    p.setBrush(Body);
    p.drawPath(frame);
    p.setBrush(Steel);
    p.drawRect(QRect(150, 80, 50, 30));               // ram
    p.drawRect(QRect(140, 130, 70, 10));              // die
    drawPanel(p, QPoint(240, 70));
}

void drawWelder(QPainter& p)
{
    drawBase(p, QRect(40, 110, 110, 80));             // power source
    p.setBrush(Steel);
    p.drawRect(QRect(170, 150, 120, 20));             // welding table
    p.drawRect(QRect(180, 170, 8, 20));
    p.drawRect(QRect(272, 170, 8, 20));
    // The hose is an unfilled 4 px arc, so the brush is removed. Qt arc angles are in sixteenths
    // of a degree, so 180 × 16 draws the upper half of the ellipse.
    p.setPen(QPen(Dark, 4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRect(100, 60, 130, 110), 0, 180 * 16);  // hose package
    p.setPen(QPen(Trim, 3));
    p.drawLine(QPoint(230, 115), QPoint(240, 145));    // torch
}

void drawRobot(QPainter& p)
{
    p.setPen(QPen(Dark, 2));
    p.setBrush(Dark);
    p.drawRect(QRect(80, 160, 70, 30));               // base
    p.setBrush(Trim);
    p.drawEllipse(QPoint(115, 150), 22, 14);
    // The arms are thick lines with round caps rather than rectangles, so the joints look rounded.
    p.setPen(QPen(Trim, 18, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPoint(115, 145), QPoint(150, 70));     // lower arm
    p.drawLine(QPoint(150, 70), QPoint(230, 95));      // upper arm
    p.setPen(QPen(Dark, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPoint(230, 95), QPoint(245, 130));     // tool
    // The pen is reset to the thin dark outline before the positioner, because the previous lines
    // left a 6 px pen set.
    p.setPen(QPen(Dark, 2));
    p.setBrush(Steel);
    p.drawRect(QRect(200, 160, 100, 30));             // positioner
}

void drawLaser(QPainter& p)
{
    drawBase(p, QRect(20, 110, 280, 80));
    p.setBrush(Steel);
    p.drawRect(QRect(20, 100, 280, 10));              // sheet
    p.setBrush(Body);
    p.drawRect(QRect(60, 50, 200, 24));               // gantry
    p.setBrush(Dark);
    p.drawRect(QRect(150, 74, 20, 22));               // head
    p.setPen(QPen(QColor(255, 60, 60), 2));
    p.drawLine(QPoint(160, 96), QPoint(160, 104));
}

void drawDrill(QPainter& p)
{
    drawBase(p, QRect(40, 150, 240, 40));
    p.setBrush(Body);
    p.drawRect(QRect(60, 30, 40, 120));               // column
    p.drawRect(QRect(100, 40, 150, 26));              // radial arm
    p.setBrush(Steel);
    p.drawRect(QRect(200, 66, 30, 30));               // drill head
    p.drawRect(QRect(211, 96, 8, 30));                // drill
}

void drawCabinet(QPainter& p)
{
    drawBase(p, QRect(50, 40, 220, 150));
    p.setBrush(Steel);
    p.drawRect(QRect(80, 60, 160, 90));               // door
    p.setBrush(QColor(150, 200, 230));
    p.drawRect(QRect(120, 75, 80, 40));               // window
    p.setBrush(Dark);
    p.drawRect(QRect(225, 100, 8, 30));               // handle
}

void drawBench(QPainter& p)
{
    // Like drawRobot and drawCmm, this routine does not use drawBase, so it sets its own outline
    // pen.
    p.setPen(QPen(Dark, 2));
    p.setBrush(Steel);
    p.drawRect(QRect(30, 120, 260, 16));              // top
    p.drawRect(QRect(40, 136, 12, 54));
    p.drawRect(QRect(268, 136, 12, 54));
    p.setBrush(Body);
    p.drawRect(QRect(60, 40, 200, 70));               // tool wall
    p.setBrush(Trim);
    p.drawRect(QRect(100, 95, 60, 25));               // fixture
    drawPanel(p, QPoint(200, 50));
}

void drawCmm(QPainter& p)
{
    p.setPen(QPen(Dark, 2));
    p.setBrush(QColor(90, 90, 95));
    p.drawRect(QRect(40, 150, 240, 40));              // granite table
    p.setBrush(Steel);
    p.drawRect(QRect(70, 50, 14, 100));               // bridge legs
    p.drawRect(QRect(236, 50, 14, 100));
    p.drawRect(QRect(70, 40, 180, 16));               // bridge
    p.setBrush(Body);
    p.drawRect(QRect(150, 56, 20, 60));               // z axis
    p.setBrush(QColor(220, 40, 40));
    p.drawEllipse(QPoint(160, 122), 5, 5);            // probe tip
}

using Drawer = void (*)(QPainter&);
struct KindDrawer {
    const char* kind;
    Drawer draw;
};
// Kind names are compared exactly, case included, against the kind passed to machinePicture.
constexpr KindDrawer Drawers[] = {
    {"lathe", drawLathe},   {"mill", drawMill},   {"saw", drawSaw},   {"press", drawPress},
    {"welder", drawWelder}, {"robot", drawRobot}, {"laser", drawLaser}, {"drill", drawDrill},
    {"cabinet", drawCabinet}, {"bench", drawBench}, {"cmm", drawCmm},
};
} // namespace

QByteArray machinePicture(const QString& code, const QString& kind)
{
    // The fill colour gives the background above the floor band.
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(QColor(245, 245, 240));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(QRect(0, Floor, Width, Height - Floor), QColor(200, 200, 195));
        // Any kind not in the table is drawn as a cabinet. The loop does not stop at a match, so
        // with duplicate names the last entry would win.
        Drawer draw = drawCabinet;
        for (const KindDrawer& entry : Drawers) {
            if (kind == QLatin1String(entry.kind)) {
                draw = entry.draw;
            }
        }
        draw(painter);
        // The label is drawn only when the running application is a QGuiApplication. Without one,
        // for example with a plain QCoreApplication or no application at all, the cast yields null
        // and the picture has no code.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
            QFont font = painter.font();
            font.setBold(true);
            font.setPixelSize(22);
            painter.setFont(font);
            painter.setPen(Dark);
            // The code is centred in the 50 px floor band under the machine.
            painter.drawText(QRect(0, Floor, Width, Height - Floor), Qt::AlignCenter, code);
        }
    }
    QByteArray bytes;
    // The buffer writes straight into bytes, so bytes holds the JPEG once write succeeds.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(85);
    if (!writer.write(image)) {
        throw DatabaseError(QStringLiteral("The picture of machine %1 cannot be encoded: %2")
                                .arg(code, writer.errorString()));
    }
    return bytes;
}

} // namespace torvel::DemoPictures
