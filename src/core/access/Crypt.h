#pragma once

#include <QString>
#include <QStringView>

// The scramble that keeps the access password from being read at a glance in its store.
// It is no cryptographic protection.
namespace Crypt {

// Each character's low 8 bits, scrambled with a 16-bit running key, as two upper-case
// hexadecimal digits. Never fails.
QString ScrambleToHex(QStringView password);

// The inverse: characters U+0000 to U+00FF. A trailing odd digit is ignored; a pair that is
// not two hexadecimal digits (either case) raises ConversionError.
QString UnscrambleFromHex(QStringView stored);

} // namespace Crypt
