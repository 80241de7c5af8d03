#pragma once

#include "gui/search/SearchWindow.h"

// Finds menus by up to ten partial texts; the chosen card opens in the menu card window.
class TfrmTrovaMenu : public SearchWindow
{
    Q_OBJECT

public:
    TfrmTrovaMenu(AppContext &context, QWidget *owner);

protected:
    ArchiveSearch::LineOf lineOf() const override;
    void handBack(const Record &card, qint64 number) override;
};
