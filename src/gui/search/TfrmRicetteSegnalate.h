#pragma once

#include "gui/search/FlaggedList.h"

// The flagged recipes; the chosen card opens in the recipe card window.
class TfrmRicetteSegnalate : public FlaggedList
{
    Q_OBJECT

public:
    TfrmRicetteSegnalate(AppContext &context, QWidget *owner);

protected:
    ArchiveSearch::LineOf lineOf() const override;
    void handBack(const Record &card, qint64 number) override;
};
