#include "core/search/ResultLines.h"

#include "core/archive/Cp1252.h"
#include "core/archive/TSchedaMenu.h"
#include "core/archive/TSchedaRicetta.h"
#include "core/archive/TextRules.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace ResultLines {

namespace {

char16_t upperAZ(char16_t ch)
{
    return ch >= u'a' && ch <= u'z' ? char16_t(ch - (u'a' - u'A')) : ch;
}

// Four characters at once, as they lie in memory: equal words are equal once folded too.
quint64 wordAt(const char16_t *text)
{
    quint64 word;
    std::memcpy(&word, text, sizeof word);
    return word;
}

// Compares the first `common` characters of two lines: lines that share long stretches (the
// same name, padded alike) skip them a word at a time.
int compareFolded(const char16_t *a, const char16_t *b, qsizetype common)
{
    constexpr qsizetype Word = sizeof(quint64) / sizeof(char16_t);
    for (qsizetype i = 0; i < common;) {
        if (i + Word <= common && wordAt(a + i) == wordAt(b + i)) {
            i += Word;
            continue;
        }
        const char16_t x = upperAZ(a[i]);
        const char16_t y = upperAZ(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
    }
    return 0;
}

// One piece of a line: a field's trimmed bytes padded and cut to a width (0: as it is), or a
// literal.
struct Piece
{
    Piece(QByteArrayView text, int padCutTo) : field(text), width(padCutTo) {}
    Piece(QStringView text) : literal(text) {}

    QByteArrayView field;
    int width = 0;
    QStringView literal;
};

// Builds a line in one allocation, decoding each field straight into its place.
QString assemble(std::initializer_list<Piece> pieces)
{
    qsizetype size = 0;
    for (const Piece &piece : pieces)
        size += piece.literal.size() + (piece.width ? piece.width : piece.field.size());
    QString line(size, Qt::Uninitialized);
    auto *out = reinterpret_cast<char16_t *>(line.data());
    for (const Piece &piece : pieces) {
        out = std::copy(piece.literal.utf16(), piece.literal.utf16() + piece.literal.size(), out);
        if (!piece.width) {
            out = Cp1252::decodeTo(piece.field, out);
            continue;
        }
        // One character a byte: cutting the bytes cuts the text at the same place.
        char16_t *end = Cp1252::decodeTo(
            piece.field.first(qMin(piece.field.size(), qsizetype(piece.width))), out);
        out = std::fill_n(end, piece.width - (end - out), u' ');
    }
    return line;
}

} // namespace

QString padCut(QStringView text, int width)
{
    QString padded = text.left(width).toString();
    padded.append(QString(width - padded.size(), u' '));
    return padded;
}

QString recipeLine(const Record &card)
{
    return recipeLine(card.view());
}

QString recipeLine(const RecordView &card)
{
    using R = TSchedaRicetta;
    return assemble({{card.trimmedField(R::Nome), 40},
                     QStringView(u"  Portata: "),
                     {card.trimmedField(R::Portata), 24},
                     QStringView(u"  Nazione: "),
                     {card.trimmedField(R::Nazionalita), 24},
                     QStringView(u"  kcal: "),
                     {card.trimmedField(R::Calorie), 10},
                     QStringView(u" Prezzo: \u20AC "),
                     {card.trimmedField(R::Prezzo), 0}});
}

QString menuLine(const Record &card)
{
    return menuLine(card.view());
}

QString menuLine(const RecordView &card)
{
    using M = TSchedaMenu;
    return assemble({{card.trimmedField(M::Titolo), 40},
                     QStringView(u"  Stagione: "),
                     {card.trimmedField(M::Stagione), 30},
                     QStringView(u" Avvertenze: "),
                     {card.trimmedField(M::Avvertenze), 0}});
}

QList<int> lineFields(const RecordFormat &format)
{
    using R = TSchedaRicetta;
    using M = TSchedaMenu;
    if (&format == &R::recordFormat())
        return {R::Nome, R::Portata, R::Nazionalita, R::Calorie, R::Prezzo};
    return {M::Titolo, M::Stagione, M::Avvertenze};
}

bool lessThan(QStringView a, QStringView b)
{
    const int order = compareFolded(a.utf16(), b.utf16(), std::min(a.size(), b.size()));
    return order != 0 ? order < 0 : a.size() < b.size();
}

void sort(QStringList &lines)
{
    // The first four characters, as the order weighs them, decide most comparisons in one
    // step; ties go on character by character. A line ends where its key holds zeros, and a
    // zero character sorts as low, so the key never contradicts the full comparison.
    struct Entry
    {
        quint64 key;
        QStringView line;
        qsizetype index;
    };
    std::vector<Entry> entries;
    entries.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = std::as_const(lines)[i];
        quint64 key = 0;
        for (qsizetype c = 0; c < 4; ++c)
            key = key << 16 | (c < line.size() ? upperAZ(line[c].unicode()) : 0);
        entries.push_back({key, line, i});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.key != b.key ? a.key < b.key : lessThan(a.line, b.line);
    });
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const Entry &entry : entries)
        sorted.append(std::move(lines[entry.index]));
    lines = std::move(sorted);
}

QString countText(qsizetype count)
{
    return QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(count);
}

bool sameCard(QStringView line, QStringView chosen)
{
    return TextRules::trim(line) == TextRules::trim(chosen);
}

} // namespace ResultLines
