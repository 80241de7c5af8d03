/*
 * Moves the focus along fixed pairs: each first widget of a pair is filtered, and Return or Enter
 * on it focuses its partner as if reached by Tab.
 */
#include "gui/common/EnterChain.h"

#include <QKeyEvent>
#include <QWidget>

EnterChain::EnterChain(const QList<QPair<QWidget *, QWidget *>> &links, QObject *parent)
    : QObject(parent), m_links(links)
{
    for (const auto &[field, next] : m_links)
        field->installEventFilter(this);
}

bool EnterChain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    for (const auto &[field, next] : m_links) {
        if (field == watched) {
            next->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    // Returning false even after moving the focus lets the field still receive the key.
    return false;
}
