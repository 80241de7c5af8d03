/*
 * Builds the menu record layout at compile time. Names and widthOf give each field in enum order,
 * and Fields lays them back to back by adding up widths. The static_asserts pin the resulting
 * offsets and the total size, so a changed width breaks the build rather than the archive.
 */
#include "core/archive/TSchedaMenu.h"

#include <array>

namespace {

using F = TSchedaMenu;

// The position in this array is the field's index, so the order must follow TSchedaMenu's Field
// enum.
constexpr std::array<QStringView, F::FieldCount> Names = {
    u"Titolo",        u"Stagione",      u"Coperto",       u"Avvertenze",    u"Nome01",
    u"Nome02",        u"Nome03",        u"Nome04",        u"Nome05",        u"Nome06",
    u"Nome07",        u"Nome08",        u"Nome09",        u"Nome10",        u"Descrizione01",
    u"Descrizione02", u"Descrizione03", u"Descrizione04", u"Descrizione05", u"Descrizione06",
    u"Descrizione07", u"Descrizione08", u"Descrizione09", u"Descrizione10", u"Prezzo01",
    u"Prezzo02",      u"Prezzo03",      u"Prezzo04",      u"Prezzo05",      u"Prezzo06",
    u"Prezzo07",      u"Prezzo08",      u"Prezzo09",      u"Prezzo10",      u"Allergeni",
    u"Note",          u"Segnalato",
};

// Widths include the length byte, so 121 holds 120 text bytes. The ranges use the enum's arrays:
// Nome01 up to Descrizione01 covers the ten names.
constexpr int widthOf(int field)
{
    if (field == F::Titolo || (field >= F::Nome01 && field < F::Descrizione01))
        return 121;
    if (field == F::Stagione)
        return 51;
    if (field == F::Coperto || (field >= F::Prezzo01 && field < F::Allergeni))
        return 16;
    if (field == F::Segnalato)
        return 3;
    return 251; // warnings, descriptions, allergens, notes
}

// Each offset is the sum of the widths before it. Titolo 121, Stagione 51, Coperto 16 and
// Avvertenze 251 put Nome01 at 439.
constexpr std::array<FieldSpec, F::FieldCount> Fields = [] {
    std::array<FieldSpec, F::FieldCount> fields{};
    int offset = 0;
    for (int i = 0; i < F::FieldCount; ++i) {
        fields[i] = {Names[i], offset, widthOf(i)};
        offset += widthOf(i);
    }
    return fields;
}();

// Worked through: Nome10 is 439 + 9 × 121 = 1528, and Descrizione01 follows at 1528 + 121 = 1649.
static_assert(Fields[F::nome(1)].offset == 439 && Fields[F::nome(10)].offset == 1528);
static_assert(Fields[F::descrizione(1)].offset == 1649 &&
              Fields[F::descrizione(10)].offset == 3908);
static_assert(Fields[F::prezzo(1)].offset == 4159 && Fields[F::prezzo(10)].offset == 4303);
static_assert(Fields[F::Allergeni].offset == 4319 && Fields[F::Note].offset == 4570);
// Note at 4570 + 251 is 4821, and the 3-byte flag ends the record at Size, 4824.
static_assert(Fields[F::Segnalato].offset + Fields[F::Segnalato].width == F::Size);

// Menu cards store texts trimmed, after a length byte; the flag is the last field.
const RecordFormat Format{u"Menu.pro", F::Size, FieldEncoding::LengthPrefixed, Fields,
                          F::Segnalato};

} // namespace

const RecordFormat &TSchedaMenu::recordFormat()
{
    return Format;
}

TSchedaMenu::TSchedaMenu() : Record(Format) {}

TSchedaMenu::TSchedaMenu(QByteArray bytes) : Record(Format, std::move(bytes)) {}
