#pragma once

#include <QColor>
#include <QWidget>

// A rectangle of the window's decoration: a plain or vertically graded fill and an outline.
class ShapeRect : public QWidget
{
    Q_OBJECT

public:
    ShapeRect(const QString &objectName, const QRect &place, const QColor &fill,
              const QColor &outline, QWidget *parent);
    // Graded from `top` to `bottom`.
    ShapeRect(const QString &objectName, const QRect &place, const QColor &top,
              const QColor &bottom, const QColor &outline, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_top;
    QColor m_bottom;
    QColor m_outline;
};
