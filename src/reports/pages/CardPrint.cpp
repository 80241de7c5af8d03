/*
 * Turns card fields into printed pages. recipeValues and menuValues pull each field through the
 * caller's FieldText lookup and trim it. fillRecipe and fillMenu then write those texts into the
 * memos of a template loaded by recipeTemplate or menuTemplate. Memos are found by name, with row
 * numbers padded to two digits, so each loaded template must carry every name these functions
 * build. Both fill functions set page 1 to portrait before writing anything.
 */
#include "reports/pages/CardPrint.h"

#include "core/archive/Formats.h"
#include "core/archive/TSchedaMenu.h"
#include "core/archive/TSchedaRicetta.h"
#include "core/archive/TextRules.h"

namespace CardPrint {

namespace {

using R = TSchedaRicetta;

// Printed captions for rows 1 to 12, in the same order as recipeRowFields. fillRecipe puts label
// row - 1 into memo titCampo<row>, so the two tables must stay in step.
const std::array<const char16_t *, 12> RowLabels = {
    u"Nome ricetta:",
    u"Portata:",
    u"Nazionalità:",
    u"Difficoltà:",
    u"Vino o bevanda abbinata:",
    u"Tempo occorrente:",
    u"Calorie:",
    u"Descrizione in menu:",
    u"Prezzo:",
    u"Fonte ricetta:",
    u"Servizio in tavola:",
    u"Note:",
};

QString two(int number)
{
    // Pads to two digits so memo names match the templates: 3 gives "03", 12 gives "12".
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

void setMemo(ReportTemplate &page, const QString &name, const QString &text)
{
    // The result of findMemo is dereferenced directly, so the named memo must exist in the loaded
    // template.
    page.findMemo(name)->setText(text);
}

} // namespace

const std::array<int, 12> &recipeRowFields()
{
    // Index i holds the record field printed on row i + 1: row 1 is R::Nome and row 12 is R::Note.
    static const std::array<int, 12> fields = {
        R::Nome,    R::Portata,     R::Nazionalita, R::Difficolta, R::Vino,     R::Tempo,
        R::Calorie, R::Descrizione, R::Prezzo,      R::Fonte,      R::Servizio, R::Note};
    return fields;
}

RecipeValues recipeValues(const FieldText &text, const QImage &photo)
{
    RecipeValues values;
    // Each row takes its field from recipeRowFields and trims it before printing.
    for (int row = 0; row < 12; ++row)
        values.rows[row] = TextRules::trim(text(recipeRowFields()[row]));
    values.photo = photo;
    return values;
}

MenuValues menuValues(const FieldText &text)
{
    using M = TSchedaMenu;
    MenuValues values;
    values.title = TextRules::trim(text(M::Titolo));
    values.coverCharge = TextRules::trim(text(M::Coperto));
    values.allergens = TextRules::trim(text(M::Allergeni));
    values.notes = TextRules::trim(text(M::Note));
    // The record's dish accessors take a row from 1, while the arrays are indexed from 0, hence
    // row - 1. MenuValues keeps 10 entries per array, so Dishes must not exceed 10.
    for (int row = 1; row <= M::Dishes; ++row) {
        values.names[row - 1] = TextRules::trim(text(M::nome(row)));
        values.descriptions[row - 1] = TextRules::trim(text(M::descrizione(row)));
        values.prices[row - 1] = TextRules::trim(text(M::prezzo(row)));
    }
    return values;
}

ReportTemplate recipeTemplate(bool withPhoto)
{
    // The photo variant loads its own template, which must hold the imgFoto picture that
    // fillRecipe sets.
    return ReportTemplate::load(withPhoto ? QStringLiteral(":/reports/foto.json")
                                          : QStringLiteral(":/reports/scheda.json"));
}

void fillRecipe(ReportTemplate &page, const RecipeValues &values, bool withPhoto,
                const QDateTime &now)
{
    page.page(1).setOrientation(ReportPage::Orientation::Portrait);
    // findPicture is dereferenced unchecked, so withPhoto here must match the flag given to
    // recipeTemplate.
    if (withPhoto)
        page.findPicture(QStringLiteral("imgFoto"))->setPicture(values.photo);
    setMemo(page, QStringLiteral("txtTitolo"), QStringLiteral("SCHEDA RICETTA DI CUCINA"));
    for (int row = 1; row <= 12; ++row) {
        setMemo(page, QStringLiteral("titCampo") + two(row),
                QString::fromUtf16(RowLabels[row - 1]));
        setMemo(page, QStringLiteral("txtCampo") + two(row), values.rows[row - 1]);
    }
    // Footer with the printing date and time, both taken from `now` and formatted by Formats.
    setMemo(page, QStringLiteral("txtCalce"),
            QStringLiteral("Stampa eseguita in data %1 alle ore %2")
                .arg(Formats::shortDate(now.date()), Formats::time(now.time())));
}

ReportTemplate menuTemplate()
{
    return ReportTemplate::load(QStringLiteral(":/reports/menu.json"));
}

void fillMenu(ReportTemplate &page, const MenuValues &values)
{
    page.page(1).setOrientation(ReportPage::Orientation::Portrait);
    setMemo(page, QStringLiteral("txtTitolo"), values.title);
    // Amounts are free text: the euro sign goes in front of them exactly as typed.
    setMemo(page, QStringLiteral("txtCoperto"),
            values.coverCharge.isEmpty() ? QString()
                                         : QStringLiteral("Coperto:  € ") + values.coverCharge);
    setMemo(page, QStringLiteral("txtAllergeni"), values.allergens);
    setMemo(page, QStringLiteral("txtNote"), values.notes);
    for (int row = 1; row <= TSchedaMenu::Dishes; ++row) {
        setMemo(page, QStringLiteral("txtNome") + two(row), values.names[row - 1]);
        setMemo(page, QStringLiteral("txtDescrizione") + two(row), values.descriptions[row - 1]);
        const QString &price = values.prices[row - 1];
        // An empty price stays blank. Otherwise "12" prints as "€ 12 ", with a trailing space.
        setMemo(page, QStringLiteral("txtPrezzo") + two(row),
                price.isEmpty() ? QString() : QStringLiteral("€ ") + price + u' ');
    }
}

} // namespace CardPrint
