/*
 * Gives each of the card's 21 text fields a fixed index for Record's text() calls and fixes its
 * stored size; SchemaRecipe reads and writes cards through these indices.
 */
#pragma once

#include "core/archive/Record.h"

// A recipe card as stored in Ricettario.pro: 21 NUL-terminated text fields.
class TSchedaRicetta : public Record
{
public:
    enum Field {
        Nome,
        Portata,
        Nazionalita,
        Difficolta,
        Vino,
        Tempo,
        Calorie,
        Ingredienti,
        Preparazione,
        Descrizione,
        Prezzo,
        Fonte,
        Servizio,
        Note,
        Segnalata,
        File01,
        File02,
        File03,
        Desc01,
        Desc02,
        Desc03,
        // Equals 21, the number of fields, and sizes every per-field list and loop.
        FieldCount
    };
    static constexpr int Size = 12718;

    static const RecordFormat &recordFormat();

    TSchedaRicetta();
    explicit TSchedaRicetta(QByteArray bytes);
};
