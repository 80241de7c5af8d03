#include "search/TfrmMenuSegnalati.h"

#include "app/AppContext.h"
#include "archive/TSchedaMenu.h"
#include "menus/TfrmMenu.h"
#include "search/ResultLines.h"

TfrmMenuSegnalati::TfrmMenuSegnalati(AppContext &context, QWidget *owner)
    : FlaggedList(context, owner, TSchedaMenu::recordFormat(),
                  {u"frmMenuSegnalati", u" Riepilogo menu segnalati", u"banner_flagged_menus",
                   u"Riepilogo menu segnalati", false})
{
}

QString TfrmMenuSegnalati::lineOf(const Record &card) const
{
    return ResultLines::menuLine(card);
}

void TfrmMenuSegnalati::handBack(const Record &card, qint64 number)
{
    context().menu()->loadRecord(card, number);
}
