/*
 * Record holds a record's bytes and its format. Reads go through a RecordView over those bytes;
 * writes encode Windows-1252 text into one field slot, leaving every other byte as it was.
 */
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

// Zero bytes give an empty text in either encoding: a NUL at the start, or a length byte of 0.
Record::Record(const RecordFormat &format) : m_format(&format), m_bytes(format.size, '\0') {}

Record::Record(const RecordFormat &format, QByteArray bytes)
    : m_format(&format), m_bytes(std::move(bytes))
{
    // A block of the wrong size would let field offsets run past the bytes, so it is refused here.
    if (m_bytes.size() != format.size)
        throw IoError(
            QStringLiteral("Scheda di %1 byte invece di %2.").arg(m_bytes.size()).arg(format.size));
}

QString Record::text(int field) const
{
    return view().text(field);
}

QString Record::rawText(int field) const
{
    return view().rawText(field);
}

void Record::setText(int field, QStringView text)
{
    const FieldSpec &slot = m_format->fields[field];
    char *start = m_bytes.data() + slot.offset;
    // One byte of each slot is reserved, for the NUL or for the length byte. A 16-byte slot holds
    // 15 text bytes.
    const qsizetype capacity = slot.width - 1;
    if (m_format->encoding == FieldEncoding::NulTerminated) {
        // The cut is in bytes, after encoding. The NUL then lands at most at the slot's last byte,
        // and bytes after it keep their old content.
        const QByteArray encoded = Cp1252::encode(text).left(capacity);
        std::memcpy(start, encoded.constData(), encoded.size());
        start[encoded.size()] = '\0';
    } else {
        // For a 16-byte slot, a text of 20 characters is trimmed, cut to 15 bytes and stored after
        // a length byte of 15.
        const QByteArray encoded = Cp1252::encode(TextRules::trim(text)).left(capacity);
        start[0] = char(encoded.size());
        std::memcpy(start + 1, encoded.constData(), encoded.size());
    }
}

std::optional<bool> Record::flag() const
{
    return view().flag();
}

void Record::setFlag(bool flagged)
{
    // The flag is stored as the text "Sì" or "No" through setText, so it follows the format's
    // encoding.
    setText(m_format->flagField, flagged ? Flag::Yes : Flag::No);
}

bool Record::isFieldDamaged(int field) const
{
    return view().isFieldDamaged(field);
}
