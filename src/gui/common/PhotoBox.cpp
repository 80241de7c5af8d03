/*
 * Shows one image fitted and centred, painting from a smoothly scaled copy, and turns a left press
 * followed by a release inside the control into clicked. setPicture drops the copy so the next
 * paint rebuilds it.
 */
#include "gui/common/PhotoBox.h"

#include <QMouseEvent>
#include <QPainter>

PhotoBox::PhotoBox(const QString &objectName, QWidget *parent) : QWidget(parent)
{
    setObjectName(objectName);
}

void PhotoBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_scaled = QImage();
    update();
    emit pictureChanged();
}

QRectF PhotoBox::pictureRect() const
{
    if (m_picture.isNull())
        return {};
    // Fit keeping proportions: a 400×200 picture in a 100×100 control shows at 100×50, placed at x
    // 0, y 25.
    QSizeF shown = QSizeF(m_picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    return {QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown};
}

void PhotoBox::paintEvent(QPaintEvent *)
{
    const QRectF place = pictureRect();
    if (place.isEmpty())
        return;
    // Scaled once per size with area averaging, which a painter's transform does not do.
    const qreal ratio = devicePixelRatioF();
    // At least one pixel, so a drawn area that rounds to zero still gives a valid size to scale
    // to.
    const QSize physical = (place.size() * ratio).toSize().expandedTo({1, 1});
    if (m_scaled.size() != physical)
        m_scaled = m_picture.scaled(physical, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place, m_scaled);
}

void PhotoBox::mousePressEvent(QMouseEvent *event)
{
    // Taken here, so the control underneath does not also see the click.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PhotoBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Cleared on every release, so a later release without a fresh press cannot click.
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}
