/*
 * Sets up a search window over the recipe archive, with ten criteria and three pictures, and
 * decides where a chosen recipe goes. Its layout helper takes the edit box's corner and places the
 * label above it, unlike the menu search, which starts from the label's corner. handBack reads the
 * mode. "ricette" loads the whole card into the recipe window, while "menu_NN" copies the recipe's
 * name, menu description and price into dish row NN of the menu card.
 */
#include "gui/search/TfrmTrovaRicette.h"

#include "core/archive/TSchedaRicetta.h"
#include "core/search/ResultLines.h"
#include "gui/context/AppContext.h"
#include "gui/menus/TfrmMenu.h"
#include "gui/recipes/TfrmRicette.h"

namespace {

using R = TSchedaRicetta;

// Each label lies 21 units above its edit box, 320 × 22.
SearchWindow::Criterion criterion(const char16_t *field, const char16_t *caption,
                                  const char16_t *text, const char16_t *highlight, QPoint at,
                                  int recordField)
{
    // For example, at (144, 141) the label's corner is (144, 120) and the box is (144, 141), 320 ×
    // 22.
    return {field,      caption, text, highlight, at - QPoint(0, 21), QRect(at, QSize(320, 22)),
            recordField};
}

} // namespace

// The criteria are listed in screen order, two columns at x 144 and 488 with rows 70 apart. This
// is not the order of their label and highlight numbers.
TfrmTrovaRicette::TfrmTrovaRicette(AppContext &context, QWidget *owner)
    : SearchWindow(
          context, owner, TSchedaRicetta::recordFormat(),
          {u"frmTrovaRicette", u" Trova ricette in archivio", u"banner_results",
           u"Riepilogo ricette in archivio", true},
          {
              criterion(u"txtNome", u"lblCampo01", u"Nome ricetta:", u"effCampo01", {144, 141},
                        R::Nome),
              criterion(u"txtPortata", u"lblCampo02", u"Portata:", u"effCampo02", {488, 141},
                        R::Portata),
              criterion(u"txtNazionalita", u"lblCampo09", u"Nazionalità:", u"effCampo09",
                        {144, 211}, R::Nazionalita),
              criterion(u"txtDifficolta", u"lblCampo10", u"Difficoltà:", u"effCampo10", {488, 211},
                        R::Difficolta),
              criterion(u"txtVino", u"lblCampo05", u"Vino o bevanda abbinata:", u"effCampo05",
                        {144, 281}, R::Vino),
              criterion(u"txtIngredienti", u"lblCampo06", u"Ingredienti:", u"effCampo06",
                        {488, 281}, R::Ingredienti),
              criterion(u"txtDescrizione", u"lblCampo07", u"Descrizione per menu:", u"effCampo07",
                        {144, 351}, R::Descrizione),
              criterion(u"txtFonte", u"lblCampo08", u"Fonte ricetta (libro o rivista):",
                        u"effCampo08", {488, 351}, R::Fonte),
              criterion(u"txtServizio", u"lblCampo03", u"Servizio in tavola:", u"effCampo03",
                        {144, 421}, R::Servizio),
              criterion(u"txtNote", u"lblCampo04", u"Note:", u"effCampo04", {488, 421}, R::Note),
          },
          {
              {u"icoTrova01", u"dish_1", {33, 123, 79, 79}},
              {u"icoTrova03", u"dish_2", {56, 224, 33, 120}},
              {u"icoTrova02", u"dish_3", {33, 370, 79, 79}},
          })
{
}

ArchiveSearch::LineOf TfrmTrovaRicette::lineOf() const
{
    // Each found recipe is turned into a result line by ResultLines::recipeLine.
    return &ResultLines::recipeLine;
}

void TfrmTrovaRicette::handBack(const Record &card, qint64 number)
{
    // The mode is read once, so both tests below see the same word.
    const QString word = mode();
    if (word == u"ricette") {
        context().ricette()->loadRecord(card, number);
        return;
    }
    // "menu_01" to "menu_10": one dish row of the menu card.
    if (word.startsWith(u"menu_")) {
        bool ok = false;
        // "menu_07" leaves "07" and gives row 7. A non-numeric suffix such as "menu_x" leaves ok
        // false. Rows outside 1..10, such as "menu_00" or "menu_11", are also ignored, so nothing
        // is imported.
        const int row = word.mid(5).toInt(&ok);
        if (ok && row >= 1 && row <= 10)
            context().menu()->importDish(row, card.text(R::Nome), card.text(R::Descrizione),
                                         card.text(R::Prezzo));
    }
}
