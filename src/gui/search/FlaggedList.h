#pragma once

#include "gui/search/ResultListWindow.h"

// The flagged cards of one archive, listed as soon as the window opens.
class FlaggedList : public ResultListWindow
{
    Q_OBJECT

protected:
    using ResultListWindow::ResultListWindow;
    void showEvent(QShowEvent *event) override;

private:
    bool m_filled = false;
};
