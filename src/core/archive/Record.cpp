#include "core/archive/Record.h"

#include "core/archive/Cp1252.h"
#include "core/archive/IoError.h"
#include "core/archive/TextRules.h"

#include <QtGlobal>

#include <cstring>

int RecordFormat::fieldIndex(QStringView name) const
{
    for (int i = 0; i < int(fields.size()); ++i) {
        if (fields[i].name == name)
            return i;
    }
    return -1;
}

Record::Record(const RecordFormat &format) : m_format(&format), m_bytes(format.size, '\0') {}

Record::Record(const RecordFormat &format, QByteArray bytes)
    : m_format(&format), m_bytes(std::move(bytes))
{
    if (m_bytes.size() != format.size)
        throw IoError(
            QStringLiteral("Scheda di %1 byte invece di %2.").arg(m_bytes.size()).arg(format.size));
}

QByteArrayView Record::fieldBytes(int field) const
{
    const FieldSpec &slot = m_format->fields[field];
    const char *start = m_bytes.constData() + slot.offset;
    if (m_format->encoding == FieldEncoding::NulTerminated) {
        const void *nul = std::memchr(start, '\0', slot.width);
        return {start, nul ? static_cast<const char *>(nul) - start : slot.width};
    }
    // A length beyond the capacity comes from a damaged file: read what the field holds.
    return {start + 1, qMin<qsizetype>(static_cast<unsigned char>(*start), slot.width - 1)};
}

QString Record::text(int field) const
{
    // Trimming the bytes first gives the same text as trimming after decoding, since only
    // bytes of 32 or less decode to codes of 32 or less; it saves a second copy.
    const QByteArrayView bytes = fieldBytes(field);
    const auto *begin = reinterpret_cast<const unsigned char *>(bytes.data());
    const unsigned char *end = begin + bytes.size();
    while (begin < end && *begin <= 32)
        ++begin;
    while (end > begin && end[-1] <= 32)
        --end;
    return Cp1252::decode(QByteArrayView(begin, end - begin));
}

QString Record::rawText(int field) const
{
    return Cp1252::decode(fieldBytes(field));
}

void Record::setText(int field, QStringView text)
{
    const FieldSpec &slot = m_format->fields[field];
    char *start = m_bytes.data() + slot.offset;
    const qsizetype capacity = slot.width - 1;
    if (m_format->encoding == FieldEncoding::NulTerminated) {
        const QByteArray encoded = Cp1252::encode(text).left(capacity);
        std::memcpy(start, encoded.constData(), encoded.size());
        start[encoded.size()] = '\0';
    } else {
        const QByteArray encoded = Cp1252::encode(TextRules::trim(text)).left(capacity);
        start[0] = char(encoded.size());
        std::memcpy(start + 1, encoded.constData(), encoded.size());
    }
}

std::optional<bool> Record::flag() const
{
    const QString value = text(m_format->flagField);
    if (value == Flag::Yes)
        return true;
    if (value == Flag::No)
        return false;
    return std::nullopt;
}

void Record::setFlag(bool flagged)
{
    setText(m_format->flagField, flagged ? Flag::Yes : Flag::No);
}

bool Record::isFieldDamaged(int field) const
{
    const FieldSpec &slot = m_format->fields[field];
    const char *start = m_bytes.constData() + slot.offset;
    if (m_format->encoding == FieldEncoding::NulTerminated)
        return std::memchr(start, '\0', slot.width) == nullptr;
    return static_cast<unsigned char>(*start) > slot.width - 1;
}
