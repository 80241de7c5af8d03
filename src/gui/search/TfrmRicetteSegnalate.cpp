/*
 * Fills the flagged-list window for the recipe archive: the recipe record format, a look with no
 * count label, recipe lines for the list, and handBack loading the chosen card and its number,
 * counted from 1, into the context's recipe window.
 */
#include "gui/search/TfrmRicetteSegnalate.h"

#include "core/archive/TSchedaRicetta.h"
#include "core/search/ResultLines.h"
#include "gui/context/AppContext.h"
#include "gui/recipes/TfrmRicette.h"

TfrmRicetteSegnalate::TfrmRicetteSegnalate(AppContext &context, QWidget *owner)
    : FlaggedList(context, owner, TSchedaRicetta::recordFormat(),
                  {u"frmRicetteSegnalate", u" Riepilogo ricette segnalate",
                   u"banner_flagged_recipes", u"Riepilogo ricette segnalate", false})
{
}

ArchiveSearch::LineOf TfrmRicetteSegnalate::lineOf() const
{
    return &ResultLines::recipeLine;
}

void TfrmRicetteSegnalate::handBack(const Record &card, qint64 number)
{
    context().ricette()->loadRecord(card, number);
}
