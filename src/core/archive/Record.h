#pragma once

#include "core/archive/RecordView.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

// One text field of a record: where it lies and how many bytes it occupies.
struct FieldSpec
{
    QStringView name;
    int offset;
    int width;
};

// How the texts of a record type are stored.
enum class FieldEncoding {
    NulTerminated,  // the text, untrimmed, cut to width - 1 bytes, then a NUL
    LengthPrefixed, // a length byte, then the trimmed text cut to width - 1 bytes
};

// Everything that tells one record type from the other.
struct RecordFormat
{
    QStringView archiveName; // file name in the program folder
    int size;
    FieldEncoding encoding;
    std::span<const FieldSpec> fields;
    int flagField; // index of the "Sì"/"No" field

    int fieldIndex(QStringView name) const; // -1 when the record has no such field
};

// A record as the raw bytes stored in its archive, with the conversions between its fields
// and the texts of the card windows. Bytes outside the fields' texts are kept as they are.
class Record
{
public:
    explicit Record(const RecordFormat &format); // all bytes zero
    Record(const RecordFormat &format, QByteArray bytes);

    const RecordFormat &format() const { return *m_format; }
    const QByteArray &bytes() const { return m_bytes; }
    RecordView view() const { return {*m_format, m_bytes.constData()}; }

    // The text of a field: decoded from Windows-1252 and trimmed (codes of 32 or less).
    QString text(int field) const;
    // The same, untrimmed: what the field holds up to its end, as searches look at it.
    QString rawText(int field) const;
    // Stores a text the way a save does (see FieldEncoding); a character missing from
    // Windows-1252 becomes '?'.
    void setText(int field, QStringView text);

    // true for "Sì", false for "No", nothing for any other content.
    std::optional<bool> flag() const;
    void setFlag(bool flagged);

    // Damage that a reader tolerates, for checks: a NUL-terminated field without NUL, or a
    // length byte above the field's capacity.
    bool isFieldDamaged(int field) const;

protected:
    const RecordFormat *m_format;
    QByteArray m_bytes;
};

namespace Flag {
inline constexpr QStringView Yes = u"S\u00EC";
inline constexpr QStringView No = u"No";
} // namespace Flag
