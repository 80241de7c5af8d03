#include "core/search/ResultLines.h"

#include "core/archive/TSchedaMenu.h"
#include "core/archive/TSchedaRicetta.h"
#include "core/archive/TextRules.h"

#include <algorithm>

namespace ResultLines {

namespace {

char16_t upperAZ(char16_t ch)
{
    return ch >= u'a' && ch <= u'z' ? char16_t(ch - (u'a' - u'A')) : ch;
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
    using R = TSchedaRicetta;
    return padCut(card.text(R::Nome), 40) + QStringLiteral("  Portata: ") +
           padCut(card.text(R::Portata), 24) + QStringLiteral("  Nazione: ") +
           padCut(card.text(R::Nazionalita), 24) + QStringLiteral("  kcal: ") +
           padCut(card.text(R::Calorie), 10) + QStringLiteral(" Prezzo: \u20AC ") +
           card.text(R::Prezzo);
}

QString menuLine(const Record &card)
{
    using M = TSchedaMenu;
    return padCut(card.text(M::Titolo), 40) + QStringLiteral("  Stagione: ") +
           padCut(card.text(M::Stagione), 30) + QStringLiteral(" Avvertenze: ") +
           card.text(M::Avvertenze);
}

bool lessThan(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = upperAZ(a[i].unicode());
        const char16_t y = upperAZ(b[i].unicode());
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

bool sameCard(QStringView line, QStringView chosen)
{
    return TextRules::trim(line) == TextRules::trim(chosen);
}

} // namespace ResultLines
