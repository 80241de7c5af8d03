// Recipe and menu records read from any bytes: every field decodes, and the card that a save
// of those texts stores reads back as the same texts (a damaged field as much of it as the field
// holds) and flag, and stores again as the same bytes.
#include "core/archive/Record.h"
#include "core/archive/TSchedaMenu.h"
#include "core/archive/TSchedaRicetta.h"
#include "core/archive/TextRules.h"

#include <cstdint>
#include <cstdlib>

namespace {

void roundTrip(const RecordFormat &format, const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data),
                     qsizetype(qMin(size, size_t(format.size))));
    bytes.resize(format.size, '\0');
    const Record read(format, bytes);
    Record saved(format);
    for (int i = 0; i < int(format.fields.size()); ++i) {
        if (i != format.flagField)
            saved.setText(i, read.text(i));
        (void)read.rawText(i);
        (void)read.isFieldDamaged(i);
    }
    saved.setFlag(read.flag().value_or(false));
    for (int i = 0; i < int(format.fields.size()); ++i) {
        // A damaged field reads whole; a save keeps what a field can hold of it.
        const QString expected =
            read.isFieldDamaged(i) ? TextRules::trim(read.text(i).left(format.fields[i].width - 1))
                                   : read.text(i);
        if (i != format.flagField && saved.text(i) != expected)
            std::abort();
    }
    if (saved.flag() != std::optional<bool>(read.flag().value_or(false)))
        std::abort();
    if (Record(format, saved.bytes()).bytes() != saved.bytes() ||
        saved.bytes().size() != format.size)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    roundTrip(TSchedaRicetta::recordFormat(), data, size);
    roundTrip(TSchedaMenu::recordFormat(), data, size);
    return 0;
}
