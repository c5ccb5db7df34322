/*
 * Centres a dialog's frame on its owner's top-level window, or on the primary screen's free area
 * when it has no owner.
 */
#include "DialogPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace torvel {

void DialogPlacement::centreOnOwner(QWidget& dialog)
{
    QRect area;
    if (const QWidget* owner = dialog.parentWidget()) {
        area = owner->window()->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // With no owner and no primary screen the area stays invalid and the dialog is left where it
    // is.
    if (area.isValid()) {
        QRect frame = dialog.frameGeometry();
        frame.moveCenter(area.center());
        dialog.move(frame.topLeft());
    }
}

} // namespace torvel
