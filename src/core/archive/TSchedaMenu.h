#pragma once

#include "core/archive/Record.h"

// A menu card as stored in Menu.pro: 36 length-prefixed text fields and the flag. The dish
// rows are stored as three arrays: ten names, then ten descriptions, then ten prices.
class TSchedaMenu : public Record
{
public:
    static constexpr int Dishes = 10;
    enum Field {
        Titolo,
        Stagione,
        Coperto,
        Avvertenze,
        Nome01,
        Descrizione01 = Nome01 + Dishes,
        Prezzo01 = Descrizione01 + Dishes,
        Allergeni = Prezzo01 + Dishes,
        Note,
        Segnalato,
        FieldCount
    };
    static constexpr int Size = 4824;

    // Fields of dish row `row` (1 to 10).
    static constexpr int nome(int row) { return Nome01 + row - 1; }
    static constexpr int descrizione(int row) { return Descrizione01 + row - 1; }
    static constexpr int prezzo(int row) { return Prezzo01 + row - 1; }

    static const RecordFormat &recordFormat();

    TSchedaMenu();
    explicit TSchedaMenu(QByteArray bytes);
};
