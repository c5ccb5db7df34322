#pragma once

#include <QByteArray>
#include <QString>

namespace torvel::DemoPictures {

// A JPEG of a simple drawn machine silhouette of the given kind (lathe, mill,
// saw, press, welder, robot, laser, drill, cabinet, bench, cmm) with its code
// written under it. The code is drawn only when a QGuiApplication exists
// (fonts need one); the shapes are drawn either way.
// Throws DatabaseError when the JPEG encoder is missing.
QByteArray machinePicture(const QString& code, const QString& kind);

} // namespace torvel::DemoPictures
