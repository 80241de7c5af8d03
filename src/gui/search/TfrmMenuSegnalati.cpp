/*
 * Fills the flagged-list window for the menu archive: the menu record format, a look with no count
 * label, menu lines for the list, and handBack loading the chosen card into the menu card window.
 */
#include "gui/search/TfrmMenuSegnalati.h"

#include "core/archive/TSchedaMenu.h"
#include "core/search/ResultLines.h"
#include "gui/context/AppContext.h"
#include "gui/menus/TfrmMenu.h"

TfrmMenuSegnalati::TfrmMenuSegnalati(AppContext &context, QWidget *owner)
    : FlaggedList(context, owner, TSchedaMenu::recordFormat(),
                  {u"frmMenuSegnalati", u" Riepilogo menu segnalati", u"banner_flagged_menus",
                   u"Riepilogo menu segnalati", false})
{
}

ArchiveSearch::LineOf TfrmMenuSegnalati::lineOf() const
{
    return &ResultLines::menuLine;
}

void TfrmMenuSegnalati::handBack(const Record &card, qint64 number)
{
    context().menu()->loadRecord(card, number);
}
