/*
 * Scrambles a password into upper-case hex, and unscrambles it, with a 16-bit running key. Each
 * byte is XORed with the key's high byte, and the key then advances from the scrambled byte. Both
 * directions start from the same key and feed it the same scrambled bytes, so their keys stay in
 * step.
 */
#include "core/access/Crypt.h"

#include "core/archive/IoError.h"

#include <cstdint>

namespace {

constexpr std::uint16_t StartKey = 9871;
constexpr std::uint16_t Multiplier = 31847;
constexpr std::uint16_t Addend = 28359;

// The scrambled byte, not the plain one, feeds the key in both directions.
std::uint16_t nextKey(std::uint16_t key, std::uint8_t scrambled)
{
    // The arithmetic runs in int and is cut back to 16 bits, so the key wraps instead of
    // overflowing.
    return std::uint16_t((scrambled + key) * Multiplier + Addend);
}

// Returns 0 to 15 for a hex digit of either case, or -1 for any other character, which the caller
// treats as an error.
int hexDigit(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

} // namespace

namespace Crypt {

QString ScrambleToHex(QStringView password)
{
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    QString out;
    out.reserve(password.size() * 2);
    std::uint16_t key = StartKey;
    for (QChar ch : password) {
        // Only the low 8 bits are kept, so a character above U+00FF cannot be recovered unchanged.
        const auto plain = std::uint8_t(ch.unicode() & 0xFF);
        const auto scrambled = std::uint8_t(plain ^ (key >> 8));
        out.append(QChar(Digits[scrambled >> 4]));
        out.append(QChar(Digits[scrambled & 0x0F]));
        key = nextKey(key, scrambled);
    }
    return out;
}

QString UnscrambleFromHex(QStringView stored)
{
    // Each character takes two digits: 6 digits give 3 characters, and with 7 digits the last one
    // is never read.
    const qsizetype pairs = stored.size() / 2;
    QString out(pairs, Qt::Uninitialized);
    std::uint16_t key = StartKey;
    for (qsizetype i = 0; i < pairs; ++i) {
        const int high = hexDigit(stored[2 * i]);
        const int low = hexDigit(stored[2 * i + 1]);
        if (high < 0 || low < 0)
            throw ConversionError(QStringLiteral("'%1' non è un valore esadecimale valido.")
                                      .arg(stored.mid(2 * i, 2)));
        const auto scrambled = std::uint8_t(high * 16 + low);
        // The result always lies in U+0000 to U+00FF.
        out[i] = QChar(char16_t(scrambled ^ (key >> 8)));
        key = nextKey(key, scrambled);
    }
    return out;
}

} // namespace Crypt
