#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

struct RecordFormat;

// A record's bytes seen in place, wherever they lie (a Record, or a block read from the
// archive): the field rules of both record types without copying the record.
class RecordView
{
public:
    RecordView(const RecordFormat &format, const char *bytes) : m_format(&format), m_bytes(bytes) {}

    const RecordFormat &format() const { return *m_format; }
    QByteArrayView bytes() const;

    // What a field holds: up to its NUL (the whole width when there is none), or as many
    // bytes as its length byte says, no more than the field can hold.
    QByteArrayView field(int field) const;
    // The same without the bytes of 32 or less at both ends.
    QByteArrayView trimmedField(int field) const;

    // Decoded from Windows-1252 and trimmed, as the windows show it.
    QString text(int field) const;
    // Decoded, untrimmed.
    QString rawText(int field) const;
    // true for "Sì", false for "No", nothing for any other content.
    std::optional<bool> flag() const;
    // A NUL-terminated field without NUL, or a length byte above the field's capacity.
    bool isFieldDamaged(int field) const;

private:
    const RecordFormat *m_format;
    const char *m_bytes;
};

// Trims bytes of 32 or less from both ends. Only such bytes decode to characters of code 32 or
// less, so this trims as the text rules trim the decoded text.
QByteArrayView trimmedBytes(QByteArrayView bytes);
