/*
 * A widget that paints its rectangle with a top-to-bottom gradient and a one-pixel outline. The
 * single-colour constructor passes that colour as both ends.
 */
#include "gui/common/ShapeRect.h"

#include <QLinearGradient>
#include <QPainter>

ShapeRect::ShapeRect(const QString &objectName, const QRect &place, const QColor &fill,
                     const QColor &outline, QWidget *parent)
    : ShapeRect(objectName, place, fill, fill, outline, parent)
{
}

ShapeRect::ShapeRect(const QString &objectName, const QRect &place, const QColor &top,
                     const QColor &bottom, const QColor &outline, QWidget *parent)
    : QWidget(parent), m_top(top), m_bottom(bottom), m_outline(outline)
{
    setObjectName(objectName);
    setGeometry(place);
}

void ShapeRect::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, m_top);
    fill.setColorAt(1, m_bottom);
    painter.fillRect(rect(), fill);
    painter.setPen(m_outline);
    // Shrunk by one because a 1-pixel pen draws one pixel beyond the rectangle: a 50×20 widget
    // outlines 0..49 by 0..19.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
