#pragma once

#include <QString>

// The printable user guide, Guida.pdf: a title page, the contents, a chapter on the first
// steps, one chapter per guide topic and the support addresses.
namespace GuidePdf {

// The logo drawn on the title page; the guide goes without it when it cannot be read.
inline constexpr char16_t LogoResource[] = u":/art/launcher/logo.svg";

// Writes the guide to fileName, replacing the file only once it is complete. False when the
// file cannot be written.
bool write(const QString &fileName, const QString &logoSvg = QString::fromUtf16(LogoResource));

} // namespace GuidePdf
