#pragma once

#include "core/archive/Record.h"

#include <QByteArray>
#include <QRandomGenerator>

// Archives of awkward cards for the tests that compare a fast path with the plain one.
namespace {

// Bytes that make fields awkward: both cases of A to Z, accented letters in both cases, the
// euro sign, a byte the code page leaves undefined, what HTML escapes, blanks and line breaks.
constexpr char Awkward[] = "aAbBnNoOpPzZ&<> \t\r\n\x01\xE8\xC8\x80\x81\xFF\xEC";

// A record of random fields: empty, short, or filling the field to its last byte without
// an end mark; menu fields may also claim more bytes than they hold.
inline QByteArray awkwardRecord(const RecordFormat &format, QRandomGenerator &random)
{
    QByteArray bytes(format.size, '\0');
    const qsizetype alphabet = qsizetype(sizeof Awkward) - 1;
    for (const FieldSpec &field : format.fields) {
        const int kind = random.bounded(6);
        const bool nul = format.encoding == FieldEncoding::NulTerminated;
        const int room = field.width - 1;
        const int length = kind == 0 ? 0 : kind == 1 ? room + (nul ? 1 : 0) : random.bounded(1, 9);
        char *start = bytes.data() + field.offset + (nul ? 0 : 1);
        for (int i = 0; i < qMin(length, room + (nul ? 1 : 0)); ++i)
            start[i] = Awkward[random.bounded(alphabet)];
        if (!nul)
            bytes[field.offset] = char(kind == 2 ? 255 : qMin(length, room));
    }
    if (random.bounded(3) == 0) { // a flag the summaries list
        const int at = format.fields[format.flagField].offset;
        if (format.encoding == FieldEncoding::NulTerminated)
            bytes.replace(at, 3, QByteArray("S\xEC\0", 3));
        else
            bytes.replace(at, 3, QByteArray("\x02S\xEC", 3));
    }
    return bytes;
}

// The archive of the byte tests: awkward records, a few that hold a common word, and half a
// record at the end.
inline QByteArray awkwardArchive(const RecordFormat &format)
{
    QRandomGenerator random(20260212);
    QByteArray archive;
    for (int i = 0; i < 90; ++i)
        archive += awkwardRecord(format, random);
    return archive + QByteArray(format.size / 2, 'a');
}

} // namespace
