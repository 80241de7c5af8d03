#pragma once

#include "gui/search/SearchWindow.h"

// Finds recipes by up to ten partial texts. In the mode "ricette" the chosen card opens in the
// recipe card window; in "menu_01" to "menu_10" its name, menu description and price go into
// that dish row of the menu card.
class TfrmTrovaRicette : public SearchWindow
{
    Q_OBJECT

public:
    TfrmTrovaRicette(AppContext &context, QWidget *owner);

protected:
    ArchiveSearch::LineOf lineOf() const override;
    void handBack(const Record &card, qint64 number) override;
};
