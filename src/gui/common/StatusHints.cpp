#include "gui/common/StatusHints.h"

#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

StatusHints::StatusHints(QLabel *statusLine, QObject *parent)
    : QObject(parent), m_statusLine(statusLine)
{
}

void StatusHints::watch(QWidget *widget)
{
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

void StatusHints::addHint(QWidget *control, const QString &hint)
{
    m_hints.insert(control, hint);
    // What the status line tells a mouse user, a screen reader tells its user.
    control->setAccessibleDescription(hint);
    watch(control);
}

void StatusHints::addBackground(QWidget *surface)
{
    m_backgrounds.insert(surface);
    watch(surface);
}

bool StatusHints::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseMove)
        return false;
    if (const auto hint = m_hints.constFind(watched); hint != m_hints.constEnd()) {
        m_statusLine->setText(*hint);
        return false;
    }
    // A move over a child that does not track the mouse reaches its parent too: only a
    // move over the surface itself, not over a control lying on it, empties the line.
    auto *surface = static_cast<QWidget *>(watched);
    const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
    if (m_backgrounds.contains(watched) && surface->rect().contains(at) &&
        surface->childAt(at) == nullptr)
        m_statusLine->clear();
    return false;
}
