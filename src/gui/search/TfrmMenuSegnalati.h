#pragma once

#include "gui/search/FlaggedList.h"

// The flagged menus; the chosen card opens in the menu card window.
class TfrmMenuSegnalati : public FlaggedList
{
    Q_OBJECT

public:
    TfrmMenuSegnalati(AppContext &context, QWidget *owner);

protected:
    ArchiveSearch::LineOf lineOf() const override;
    void handBack(const Record &card, qint64 number) override;
};
