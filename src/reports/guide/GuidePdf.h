#pragma once

#include <QString>

#include <functional>

class QPaintDevice;

// The printable user guide, Guida.pdf: a title page, the contents, a chapter on the first
// steps, one chapter per guide topic and the support addresses.
namespace GuidePdf {

// The logo drawn on the title page; the guide goes without it when it cannot be read.
inline constexpr char16_t LogoResource[] = u":/art/launcher/logo.svg";

// The guide's pages are A4, laid out in dots of this resolution.
inline constexpr int Resolution = 1200;

// Lays the guide out for `device`, which has A4 pages at Resolution dots per inch, and draws
// it there; `newPage` moves the device to the next sheet. False when drawing cannot begin.
bool draw(QPaintDevice &device, const std::function<void()> &newPage,
          const QString &logoSvg = QString::fromUtf16(LogoResource));

// Writes the guide to fileName, replacing the file only once it is complete. False when the
// file cannot be written.
bool write(const QString &fileName, const QString &logoSvg = QString::fromUtf16(LogoResource));

} // namespace GuidePdf
