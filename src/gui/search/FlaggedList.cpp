#include "gui/search/FlaggedList.h"

#include "core/archive/IoError.h"
#include "gui/search/FirstPaint.h"

#include <QLineEdit>

FlaggedList::FlaggedList(AppContext &context, QWidget *owner, const RecordFormat &format,
                         const Look &look)
    : ResultListWindow(context, owner, format, look)
{
    FirstPaint::then(this, [this] { listFlagged(); });
}

void FlaggedList::showEvent(QShowEvent *event)
{
    ResultListWindow::showEvent(event);
    txtTrova()->setFocus();
}

void FlaggedList::listFlagged()
{
    try {
        // Only "Sì" lists a card; "No", an empty or any other flag keeps it out.
        fillList([this](QStringList &lines) {
            ArchiveSearch::flagged(archivePath(), format(), lineOf(), lines);
        });
    } catch (const IoError &) {
        // The list keeps what it had; the window stays open without a message.
    }
    m_listed = true;
}
