/*
 * Sets up a search window over the menu archive: ten criteria, each pairing an edit box with a
 * caption, label text, highlight name, position and the record field it searches, plus three
 * pictures beside them. SearchWindow does the searching. This class only supplies the result-line
 * formatter (lineOf) and decides what happens to the chosen card (handBack). A card is passed on
 * to the menu card window only while the window's mode is "menu".
 */
#include "gui/search/TfrmTrovaMenu.h"

#include "core/archive/TSchedaMenu.h"
#include "core/search/ResultLines.h"
#include "gui/context/AppContext.h"
#include "gui/menus/TfrmMenu.h"

namespace {

using M = TSchedaMenu;

// Placement starts from the label's top-left corner. The edit box sits 21 units below it, is 22
// high and `width` wide. For example, a label at (144, 112) with width 320 gets the box at (144,
// 133), 320 × 22.
SearchWindow::Criterion criterion(const char16_t *field, const char16_t *caption,
                                  const char16_t *text, const char16_t *highlight, QPoint labelAt,
                                  int width, int recordField)
{
    return {field,      caption, text,
            highlight,  labelAt, QRect(labelAt + QPoint(0, 21), QSize(width, 22)),
            recordField};
}

} // namespace

// Criteria form two columns at x 144 and 488, with rows 62 apart. The last two span both columns:
// width 664 reaches the right edge of the second column (488 + 320 − 144).
TfrmTrovaMenu::TfrmTrovaMenu(AppContext &context, QWidget *owner)
    : SearchWindow(context, owner, TSchedaMenu::recordFormat(),
                   {u"frmTrovaMenu", u" Trova menu in archivio", u"banner_results",
                    u"Riepilogo menu in archivio", true},
                   {
                       criterion(u"txtTitolo", u"lblCampo01", u"Titolo menu:", u"effTitolo",
                                 {144, 112}, 320, M::Titolo),
                       criterion(u"txtStagione", u"lblCampo02", u"Stagione:", u"effStagione",
                                 {488, 112}, 320, M::Stagione),
                       criterion(u"txtNome01", u"lblCampo03", u"Nome pietanza 1:", u"effNome01",
                                 {144, 174}, 320, M::nome(1)),
                       criterion(u"txtDescrizione01", u"lblCampo04", u"Descrizione pietanza 1:",
                                 u"effDescrizione01", {488, 174}, 320, M::descrizione(1)),
                       criterion(u"txtNome02", u"lblCampo05", u"Nome pietanza 2:", u"effNome02",
                                 {144, 236}, 320, M::nome(2)),
                       criterion(u"txtDescrizione02", u"lblCampo06", u"Descrizione pietanza 2:",
                                 u"effDescrizione02", {488, 236}, 320, M::descrizione(2)),
                       criterion(u"txtNome03", u"lblCampo07", u"Nome pietanza 3:", u"effNome03",
                                 {144, 298}, 320, M::nome(3)),
                       criterion(u"txtDescrizione03", u"lblCampo08", u"Descrizione pietanza 3:",
                                 u"effDescrizione03", {488, 298}, 320, M::descrizione(3)),
                       criterion(u"txtAvvertenze", u"lblCampo09", u"Avvertenze:", u"effAvvertenze",
                                 {144, 360}, 664, M::Avvertenze),
                       criterion(u"txtAllergeni", u"lblCampo10", u"Indicazioni su allergeni:",
                                 u"effAllergeni", {144, 417}, 664, M::Allergeni),
                   },
                   {
                       {u"icoTrova01", u"chef", {32, 122, 81, 85}},
                       {u"icoTrova02", u"pasta_plate", {30, 250, 86, 50}},
                       {u"icoTrova03", u"waitress", {36, 336, 74, 122}},
                   })
{
}

ArchiveSearch::LineOf TfrmTrovaMenu::lineOf() const
{
    // Each found menu is turned into a result line by ResultLines::menuLine.
    return &ResultLines::menuLine;
}

void TfrmTrovaMenu::handBack(const Record &card, qint64 number)
{
    // In any other mode the chosen card is dropped without any action.
    if (mode() == u"menu")
        context().menu()->loadRecord(card, number);
}
