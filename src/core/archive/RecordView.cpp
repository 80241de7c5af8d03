/*
 * RecordView reads fields in place from a pointer to a record's bytes, with no copy. field finds a
 * slot's content by its encoding; trimmedField, text, rawText and flag build on it; isFieldDamaged
 * checks the same slot for the cases field tolerates.
 */
#include "core/archive/RecordView.h"

#include "core/archive/Cp1252.h"
#include "core/archive/Record.h"

#include <QtGlobal>

#include <cstring>

QByteArrayView trimmedBytes(QByteArrayView bytes)
{
    const auto *begin = reinterpret_cast<const unsigned char *>(bytes.data());
    const unsigned char *end = begin + bytes.size();
    // Bytes are compared unsigned, so the high Windows-1252 bytes (128 and up) are kept and never
    // trimmed.
    while (begin < end && *begin <= 32)
        ++begin;
    while (end > begin && end[-1] <= 32)
        --end;
    // An all-blank or empty input leaves begin equal to end, giving an empty view.
    return {begin, end - begin};
}

QByteArrayView RecordView::bytes() const
{
    // The view spans the format's size and trusts the pointer to have that many bytes.
    return {m_bytes, m_format->size};
}

QByteArrayView RecordView::field(int field) const
{
    const FieldSpec &slot = m_format->fields[field];
    const char *start = m_bytes + slot.offset;
    // A NUL-terminated slot ends at its first NUL, or at its full width when there is none. A
    // length-prefixed slot starts after its length byte.
    if (m_format->encoding == FieldEncoding::NulTerminated) {
        const void *nul = std::memchr(start, '\0', slot.width);
        // For a 121-byte slot whose NUL is at byte 5, the content is bytes 0 to 4.
        return {start, nul ? static_cast<const char *>(nul) - start : slot.width};
    }
    // A length beyond the capacity comes from a damaged file: read what the field holds.
    return {start + 1, qMin<qsizetype>(static_cast<unsigned char>(*start), slot.width - 1)};
}

QByteArrayView RecordView::trimmedField(int field) const
{
    return trimmedBytes(this->field(field));
}

QString RecordView::text(int field) const
{
    return Cp1252::decode(trimmedField(field));
}

QString RecordView::rawText(int field) const
{
    return Cp1252::decode(this->field(field));
}

std::optional<bool> RecordView::flag() const
{
    // Compared as bytes: "Sì" is S and EC in Windows-1252.
    const QByteArrayView value = trimmedField(m_format->flagField);
    // The flag's content is trimmed first, so " No " still reads as false; any other text gives no
    // value.
    if (value == QByteArrayView("S\xEC", 2))
        return true;
    if (value == QByteArrayView("No", 2))
        return false;
    return std::nullopt;
}

bool RecordView::isFieldDamaged(int field) const
{
    const FieldSpec &slot = m_format->fields[field];
    const char *start = m_bytes + slot.offset;
    if (m_format->encoding == FieldEncoding::NulTerminated)
        return std::memchr(start, '\0', slot.width) == nullptr;
    // In a 16-byte slot a length byte of 20 is damage; field then reads only the 15 bytes the slot
    // can hold.
    return static_cast<unsigned char>(*start) > slot.width - 1;
}
