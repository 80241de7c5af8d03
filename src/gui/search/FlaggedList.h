#pragma once

#include "gui/search/ResultListWindow.h"

// The flagged cards of one archive, listed as soon as the window has shown itself.
class FlaggedList : public ResultListWindow
{
    Q_OBJECT

public:
    // Whether the list has been built (it is, right after the window's first paint).
    bool listed() const { return m_listed; }

protected:
    FlaggedList(AppContext &context, QWidget *owner, const RecordFormat &format, const Look &look);
    void showEvent(QShowEvent *event) override;

private:
    void listFlagged();

    bool m_listed = false;
};
