#include "gui/common/PictureButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

PictureButton::PictureButton(const QString &objectName, const QByteArray &svg, QWidget *parent)
    : QWidget(parent), m_svg(svg)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TranslucentBackground);
}

PictureButton::~PictureButton() = default;

void PictureButton::setClickable(bool clickable)
{
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void PictureButton::setSvg(const QByteArray &svg)
{
    m_svg = svg;
    m_renderer.reset();
    m_cache = QPixmap();
    update();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    // The vector drawing is cached at the widget's physical size and pixel ratio.
    const qreal ratio = devicePixelRatioF();
    const QSize physical = (QSizeF(size()) * ratio).toSize();
    if (m_cache.size() != physical) {
        // A window's pictures are read when it first shows, not when it is made.
        if (!m_renderer)
            m_renderer = std::make_unique<QSvgRenderer>(m_svg);
        m_cache = QPixmap(physical);
        m_cache.fill(Qt::transparent);
        QPainter painter(&m_cache);
        painter.setRenderHint(QPainter::Antialiasing);
        m_renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(physical)));
        m_cache.setDevicePixelRatio(ratio);
    }
    QPainter(this).drawPixmap(0, 0, m_cache);
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    m_pressed = m_clickable && event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}
