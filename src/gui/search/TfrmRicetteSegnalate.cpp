#include "search/TfrmRicetteSegnalate.h"

#include "app/AppContext.h"
#include "archive/TSchedaRicetta.h"
#include "recipes/TfrmRicette.h"
#include "search/ResultLines.h"

TfrmRicetteSegnalate::TfrmRicetteSegnalate(AppContext &context, QWidget *owner)
    : FlaggedList(context, owner, TSchedaRicetta::recordFormat(),
                  {u"frmRicetteSegnalate", u" Riepilogo ricette segnalate",
                   u"banner_flagged_recipes", u"Riepilogo ricette segnalate", false})
{
}

QString TfrmRicetteSegnalate::lineOf(const Record &card) const
{
    return ResultLines::recipeLine(card);
}

void TfrmRicetteSegnalate::handBack(const Record &card, qint64 number)
{
    context().ricette()->loadRecord(card, number);
}
