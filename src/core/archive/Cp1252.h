#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1252, from our own table: Qt has no portable codec for it.
namespace Cp1252 {

// One byte per character; a character the code page lacks becomes '?'.
QByteArray encode(QStringView text);

// Every byte decodes to one character. The five bytes the code page leaves undefined
// (81, 8D, 8F, 90, 9D) come back as the control characters of the same code, so any
// byte string survives a decode and a new encode unchanged.
QString decode(QByteArrayView bytes);
// The same into `out`, which has room for one character a byte; returns the end written.
char16_t *decodeTo(QByteArrayView bytes, char16_t *out);

} // namespace Cp1252
