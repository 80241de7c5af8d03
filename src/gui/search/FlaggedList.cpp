#include "gui/search/FlaggedList.h"

#include "core/archive/IoError.h"

#include <QLineEdit>

void FlaggedList::showEvent(QShowEvent *event)
{
    ResultListWindow::showEvent(event);
    if (std::exchange(m_filled, true))
        return;
    try {
        // Only "Sì" lists a card; "No", an empty or any other flag keeps it out.
        fillList([](const Record &card) { return card.flag() == std::optional<bool>(true); });
    } catch (const IoError &) {
        // The list keeps what it had; the window stays open without a message.
    }
    txtTrova()->setFocus();
}
