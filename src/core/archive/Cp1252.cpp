#include "core/archive/Cp1252.h"

#include <array>

namespace {

// Characters of bytes 80 to 9F; 0 marks the bytes without a character of their own.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The character of every byte, so decoding is one table look-up a byte.
constexpr std::array<char16_t, 256> DecodeTable = [] {
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        const bool high = byte >= 0x80 && byte < 0xA0;
        table[byte] = high && HighControls[byte - 0x80] ? HighControls[byte - 0x80] : byte;
    }
    return table;
}();

// Returns -1 for a character outside the code page.
int fromUnicode(char32_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return int(ch);
    for (int i = 0; i < int(HighControls.size()); ++i) {
        const char16_t mapped = HighControls[i];
        if (mapped ? mapped == ch : ch == char32_t(0x80 + i))
            return 0x80 + i;
    }
    return -1;
}

} // namespace

namespace Cp1252 {

QByteArray encode(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) {
            dst[length++] = char(ch);
            continue;
        }
        // A pair of surrogates is one character, so it becomes one '?'.
        if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        const int byte = fromUnicode(ch);
        dst[length++] = byte < 0 ? '?' : char(byte);
    }
    out.truncate(length);
    return out;
}

char16_t *decodeTo(QByteArrayView bytes, char16_t *out)
{
    for (const char byte : bytes)
        *out++ = DecodeTable[static_cast<unsigned char>(byte)];
    return out;
}

QString decode(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    decodeTo(bytes, reinterpret_cast<char16_t *>(out.data()));
    return out;
}

} // namespace Cp1252
