/*
 * Defers work until a window's first paint: a Watcher, child of the window, filters its events
 * and, on the first paint, unhooks itself, queues the work and deletes itself later.
 */
#include "gui/search/FirstPaint.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

class Watcher : public QObject
{
public:
    Watcher(QWidget *window, std::function<void()> work)
        : QObject(window), m_window(window), m_work(std::move(work))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            // Unhooked at once, so later paints never queue the work again.
            m_window->removeEventFilter(this);
            // Queued: the paint under way reaches the screen before the work starts.
            QTimer::singleShot(0, m_window, [work = std::move(m_work)] {
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                work();
                QGuiApplication::restoreOverrideCursor();
            });
            deleteLater();
        }
        // False lets the paint go on to the window.
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_work;
};

} // namespace

namespace FirstPaint {

void then(QWidget *window, std::function<void()> work)
{
    new Watcher(window, std::move(work));
}

} // namespace FirstPaint
