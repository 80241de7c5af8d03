/*
 * Loads SVG resources as text, fills their "@NAME@" placeholders and renders them onto opaque
 * white images, keeps one shared program icon, and trims web addresses for display.
 */
#include "reports/art/Artwork.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace Artwork {

QByteArray svg(const QString &resource, const QList<QPair<QString, QString>> &placeholders)
{
    QFile file(resource);
    // A missing or unreadable resource gives an empty array, which picture() then meets as an
    // invalid drawing and turns into a null image.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = file.readAll();
    for (const auto &[name, value] : placeholders)
        text.replace(u'@' + name.toUtf8() + '@', value.toHtmlEscaped().toUtf8());
    return text;
}

QImage picture(const QString &resource, const QSize &size)
{
    QSvgRenderer renderer(svg(resource));
    if (!renderer.isValid())
        return {};
    // RGB32 has no alpha channel, so the white fill gives the picture a solid background.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

QImage defaultPhoto()
{
    return picture(QStringLiteral(":/art/cards/default_photo.svg"), {366, 274});
}

QIcon programIcon()
{
    // Qt's SVG icon engine draws each size when a title bar or the task bar first asks for it.
    static const QIcon icon(QStringLiteral(":/art/launcher/icon.svg"));
    return icon;
}

QString displayAddress(const QString &url)
{
    QString shown = url;
    for (const QString &scheme : {QStringLiteral("https://"), QStringLiteral("http://")}) {
        if (shown.startsWith(scheme)) {
            shown.remove(0, scheme.size());
            break;
        }
    }
    // Every trailing slash is removed, so an address ending in "//" loses both.
    while (shown.endsWith(u'/'))
        shown.chop(1);
    return shown;
}

} // namespace Artwork
