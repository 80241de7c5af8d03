#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

// The program's pictures: SVG files in the resources, drawn as vectors at whatever size and
// pixel ratio they are shown.
namespace Artwork {

// The SVG text of a resource picture, with "@NAME@" placeholders replaced by the given
// texts (escaped for XML).
QByteArray svg(const QString &resource, const QList<QPair<QString, QString>> &placeholders = {});

// A drawing as a picture of the given size on white, as a photo would be; an empty picture
// when the drawing is missing.
QImage picture(const QString &resource, const QSize &size);

// The plated dish a recipe without a photo of its own shows, 366 × 274.
QImage defaultPhoto();

// The program's icon, for the windows' title bars and the task bar.
QIcon programIcon();

// The maker's web address as a reader sees it: without scheme and trailing slash.
QString displayAddress(const QString &url);

} // namespace Artwork
