#pragma once

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QPair>
#include <QString>

// The program's pictures: SVG files in the resources, drawn as vectors at whatever size and
// pixel ratio they are shown.
namespace Artwork {

// The SVG text of a resource picture, with "@NAME@" placeholders replaced by the given
// texts (escaped for XML).
QByteArray svg(const QString &resource, const QList<QPair<QString, QString>> &placeholders = {});

// The program's icon, for the windows' title bars and the task bar.
QIcon programIcon();

// The maker's web address as a reader sees it: without scheme and trailing slash.
QString displayAddress(const QString &url);

} // namespace Artwork
