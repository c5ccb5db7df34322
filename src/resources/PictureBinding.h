#pragma once

#include <QObject>
#include <QPointer>

namespace torvel {

class DataSource;
class ImageView;

// Binds a picture view to the Picture field of the machine's picture row. A
// change by the user (paste, drop, file, clear) starts the edit through the
// cursor, so the guards run and a machine still being inserted is stored
// first; the picture is stored as JPEG at once, so nothing pasted waits
// unseen for a later post. Clearing keeps the row with an empty picture.
class PictureBinding : public QObject {
    Q_OBJECT
public:
    PictureBinding(ImageView& view, DataSource& pictures, QObject* parent = nullptr);

    void showRecord();

private:
    bool beginChange();
    void storeImage();

    QPointer<ImageView> m_view;
    DataSource& m_pictures;
};

} // namespace torvel
