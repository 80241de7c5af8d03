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
// Qt refuses pictures above 256 MB by default, less than a 12000 x 9000 photo takes before it
// is scaled down; formats that cannot decode scaled (bitmaps) need the whole picture first.
constexpr int AllocationLimitMB = 2048;

QSize fitted(const QSize &size, int longestSide)
{
    if (!size.isValid() || qMax(size.width(), size.height()) <= longestSide)
        return size;
    return size.scaled(longestSide, longestSide, Qt::KeepAspectRatio).expandedTo({1, 1});
}
} // namespace

QString fileName(qint64 number)
{
    return QString::number(number) + QStringLiteral(".jpg");
}

QString path(const QString &folder, qint64 number)
{
    return QDir(folder).filePath(fileName(number));
}

QImage read(const QString &path, int longestSide)
{
    // Only a regular file: a pipe under a photo's name would block the card window.
    if (FileKind::of(path).kind != FileKind::Kind::Regular)
        return {};
    if (QImageReader::allocationLimit() < AllocationLimitMB)
        QImageReader::setAllocationLimit(AllocationLimitMB);
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // A JPEG decodes straight at a fraction of its size, fast and in little memory.
    const QSize size = reader.size();
    if (fitted(size, longestSide) != size)
        reader.setScaledSize(fitted(size, longestSide));
    return reader.read();
}

QImage load(const QString &folder, qint64 number, int longestSide)
{
    return read(path(folder, number), longestSide);
}

bool exists(const QString &folder, qint64 number)
{
    const QFileInfo info(path(folder, number));
    return info.exists() || info.isSymLink();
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
