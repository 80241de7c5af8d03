#include "core/archive/PhotoFile.h"

#include "core/files/FileKind.h"
#include "core/files/WholeFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace PhotoFile {

namespace {
constexpr int JpegQuality = 90;
}

QString fileName(qint64 number)
{
    return QString::number(number) + QStringLiteral(".jpg");
}

QString path(const QString &folder, qint64 number)
{
    return QDir(folder).filePath(fileName(number));
}

QImage load(const QString &folder, qint64 number)
{
    // Only a regular file: a pipe under a photo's name would block the card window.
    if (FileKind::of(path(folder, number)).kind != FileKind::Kind::Regular)
        return {};
    // The content decides, not the name: a bitmap saved as .jpg by hand still shows.
    QImageReader reader(path(folder, number));
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    return reader.read();
}

bool saveAs(const QImage &picture, const QString &path)
{
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (picture.isNull() || !QImageWriter::supportedImageFormats().contains(format))
        return false;
    WholeFileWriter file(path);
    if (!file.open())
        return false;
    QImageWriter writer(file.device(), format);
    writer.setQuality(JpegQuality);
    // JPEG has no transparency: flatten onto white rather than onto black.
    QImage opaque = picture;
    if (picture.hasAlphaChannel() && (format == "jpg" || format == "jpeg")) {
        opaque = QImage(picture.size(), QImage::Format_RGB32);
        opaque.setDevicePixelRatio(picture.devicePixelRatio());
        const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y) {
            // Blended by hand: this layer runs without a GUI application.
            const QRgb *src = reinterpret_cast<const QRgb *>(straight.constScanLine(y));
            QRgb *dst = reinterpret_cast<QRgb *>(opaque.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                const int a = qAlpha(src[x]);
                auto mix = [a](int c) { return (c * a + 255 * (255 - a)) / 255; };
                dst[x] = qRgb(mix(qRed(src[x])), mix(qGreen(src[x])), mix(qBlue(src[x])));
            }
        }
    }
    return writer.write(opaque) && file.commit();
}

bool save(const QString &folder, qint64 number, const QImage &picture)
{
    return saveAs(picture, path(folder, number));
}

} // namespace PhotoFile
