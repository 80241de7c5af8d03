#pragma once

#include <QImage>
#include <QString>

// The photo of recipe number n (from 1) is "<n>.jpg" in the program folder.
namespace PhotoFile {

QString fileName(qint64 number);
QString path(const QString &folder, qint64 number);

// Pictures are decoded at most this large on their longest side unless asked otherwise:
// enough for any screen and any printed card, while a phone's 100-megapixel photo would take
// hundreds of megabytes at full size.
constexpr int LargestSide = 4096;

// Decodes a picture file, whatever its size, scaled down (proportions kept) so that its longest
// side is at most `longestSide`; a null image when the file is missing or is no readable picture.
// The content decides the format, not the name: a bitmap saved as .jpg by hand still shows.
QImage read(const QString &path, int longestSide = LargestSide);

// The card's photo, or a null image when the file is missing or is no readable picture.
QImage load(const QString &folder, qint64 number, int longestSide = LargestSide);

// True when the card has a photo file, readable or not (a dangling link counts as one).
bool exists(const QString &folder, qint64 number);

// Writes the picture as JPEG, replacing the previous file only once the new one is
// complete. Returns false, leaving any previous file as it was, when writing fails.
bool save(const QString &folder, qint64 number, const QImage &picture);

// Writes a picture in the format that the file name's extension names (JPEG for ".jpg"),
// replacing the file only once the new one is complete. False when that fails, or when the
// extension names no picture format.
bool saveAs(const QImage &picture, const QString &path);

} // namespace PhotoFile
