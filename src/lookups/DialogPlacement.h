#pragma once

class QWidget;

namespace torvel {

// Where a dialog opens: centred on its owner's window (the main window), or
// on the screen when it has no owner.
namespace DialogPlacement {
void centreOnOwner(QWidget& dialog);
}

} // namespace torvel
