/*
 * Describes the recipe record layout. Unlike the menu, offsets are written out by hand, and
 * isPacked checks at compile time that they agree with the widths. The table becomes the format
 * that Record and RecordView use for Ricettario.pro.
 */
#include "core/archive/TSchedaRicetta.h"

#include <array>

namespace {

// The position in this array is the field's index. Each offset is the previous one plus its width:
// Nome 0 + 121 puts Portata at 121.
constexpr std::array<FieldSpec, TSchedaRicetta::FieldCount> Fields = {{
    {u"Nome", 0, 121},
    {u"Portata", 121, 51},
    {u"Nazionalita", 172, 51},
    {u"Difficolta", 223, 51},
    {u"Vino", 274, 51},
    {u"Tempo", 325, 31},
    {u"Calorie", 356, 31},
    {u"Ingredienti", 387, 5001},
    {u"Preparazione", 5388, 5001},
    {u"Descrizione", 10389, 251},
    {u"Prezzo", 10640, 16},
    {u"Fonte", 10656, 51},
    {u"Servizio", 10707, 251},
    {u"Note", 10958, 251},
    {u"Segnalata", 11209, 3},
    {u"File01", 11212, 251},
    {u"File02", 11463, 251},
    {u"File03", 11714, 251},
    {u"Desc01", 11965, 251},
    {u"Desc02", 12216, 251},
    {u"Desc03", 12467, 251},
}};

// This fails when any offset differs from the running sum, or when the last field does not end at
// Size. Desc03 ends at 12467 + 251 = 12718.
constexpr bool isPacked()
{
    int offset = 0;
    for (const FieldSpec &field : Fields) {
        if (field.offset != offset)
            return false;
        offset += field.width;
    }
    return offset == TSchedaRicetta::Size;
}
static_assert(isPacked(), "the recipe fields must lie back to back and fill the record");

// Recipe texts are stored untrimmed and NUL-terminated; Segnalata names the field that holds the
// "Sì"/"No" flag.
const RecordFormat Format{u"Ricettario.pro", TSchedaRicetta::Size, FieldEncoding::NulTerminated,
                          Fields, TSchedaRicetta::Segnalata};

} // namespace

const RecordFormat &TSchedaRicetta::recordFormat()
{
    return Format;
}

TSchedaRicetta::TSchedaRicetta() : Record(Format) {}

TSchedaRicetta::TSchedaRicetta(QByteArray bytes) : Record(Format, std::move(bytes)) {}
