/*
 * Paints the widget's whole area with a vertical gradient, from m_top along the top row to
 * m_bottom along the bottom row.
 */
#include "ui/common/GradientBackground.h"

#include <QLinearGradient>
#include <QPainter>

GradientBackground::GradientBackground(const QColor &top, const QColor &bottom, QWidget *parent)
    : QWidget(parent), m_top(top), m_bottom(bottom)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GradientBackground::paintEvent(QPaintEvent *)
{
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_top);
    gradient.setColorAt(1, m_bottom);
    QPainter(this).fillRect(rect(), gradient);
}
