/*
 * A label that acts as a link, clicked with the left button on itself or on attached icons, whose
 * mouse events it reads through an event filter. Both routes share press and release. Press turns
 * the text Held. Release turns it back to Rest and emits clicked only if the release falls inside
 * the widget that received it.
 */
#include "gui/common/LinkLabel.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(const QString &objectName, const QString &text, const QPoint &at,
                     QWidget *parent)
    : QLabel(text, parent)
{
    setObjectName(objectName);
    QFont link(QStringLiteral("Tahoma"));
    link.setPixelSize(14);
    link.setUnderline(true);
    setFont(link);
    setCursor(Qt::PointingHandCursor);
    setColour(Rest);
    adjustSize();
    move(at);
}

void LinkLabel::attachIcon(QWidget *icon)
{
    icon->setCursor(Qt::PointingHandCursor);
    icon->installEventFilter(this);
}

QColor LinkLabel::colour() const
{
    return palette().color(QPalette::WindowText);
}

void LinkLabel::setColour(const QColor &colour)
{
    QPalette coloured = palette();
    coloured.setColor(QPalette::WindowText, colour);
    setPalette(coloured);
}

void LinkLabel::press(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setColour(Held);
}

void LinkLabel::release(QWidget *source, QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setColour(Rest);
    // A release outside its source, as after dragging off, still resets the colour but emits no
    // click.
    if (source->rect().contains(event->position().toPoint()))
        emit clicked();
}

bool LinkLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        press(static_cast<QMouseEvent *>(event));
    else if (event->type() == QEvent::MouseButtonRelease)
        release(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event));
    return false;
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    press(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    release(this, event);
}
