/*
 * Connects a picture view to the picture source. The view's change guard opens the cursor for
 * edit, and each edit is written as JPEG and posted at once. The view is redrawn when the record,
 * the state or the Picture field changes.
 */
#include "PictureBinding.h"

#include "dataset/DataSource.h"
#include "dataset/TableCursor.h"
#include "widgets/ErrorBoundary.h"
#include "widgets/ImageView.h"

namespace torvel {

namespace {
const QString PictureField = QStringLiteral("Picture");
}

PictureBinding::PictureBinding(ImageView& view, DataSource& pictures, QObject* parent)
    : QObject(parent), m_view(&view), m_pictures(pictures)
{
    // The view asks this guard before it accepts a change; false, also after a caught database
    // error, means no edit began.
    view.setChangeGuard([this] { return beginChange(); });
    connect(&view, &ImageView::imageEdited, this, &PictureBinding::storeImage);
    connect(&pictures, &DataSource::currentChanged, this, &PictureBinding::showRecord);
    connect(&pictures, &DataSource::stateChanged, this, &PictureBinding::showRecord);
    connect(&pictures, &DataSource::valueChanged, this, [this](const QString& field) {
        // The case-insensitive compare means a change to any spelling of the Picture field
        // triggers a redraw.
        if (field.compare(PictureField, Qt::CaseInsensitive) == 0) {
            showRecord();
        }
    });
    showRecord();
}

void PictureBinding::showRecord()
{
    if (!m_view) {
        return;
    }
    TableCursor& cursor = m_pictures.cursor();
    // A row being inserted counts as a record even while the table is still empty.
    const bool hasRecord = cursor.isActive() && (cursor.isEditing() || !cursor.isEmpty());
    m_view->setImage(hasRecord ? ImageView::fromBytes(cursor.value(PictureField).toByteArray()) : QImage());
}

bool PictureBinding::beginChange()
{
    bool started = false;
    runAtBoundary([&] { started = m_pictures.cursor().edit(); });
    return started;
}

void PictureBinding::storeImage()
{
    TableCursor& cursor = m_pictures.cursor();
    const bool stored = runAtBoundary([&] {
        const QImage& image = m_view->image();
        // A cleared view stores null, which keeps the row.
        cursor.setValue(PictureField, image.isNull() ? QVariant() : QVariant(ImageView::toJpeg(image)));
        cursor.post();
    });
    if (!stored) {
        // The typed picture stays in the record being edited; show what it holds.
        showRecord();
    }
}

} // namespace torvel
