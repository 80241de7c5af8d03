#pragma once

#include <QColor>
#include <QWidget>

// A window whose client area is filled with a vertical gradient, top colour to bottom.
class GradientBackground : public QWidget
{
    Q_OBJECT

public:
    GradientBackground(const QColor &top, const QColor &bottom, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_top;
    QColor m_bottom;
};
