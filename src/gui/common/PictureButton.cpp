/*
 * Draws an SVG into a pixmap cached at the widget's device-pixel size, rebuilt when that size
 * changes or the SVG is replaced. A dotted focus ring is painted on top when the focus came by
 * Tab. Clicks emit clicked only while setClickable has enabled them: a left press and release
 * inside the widget, or Space, Return and Enter through click().
 */
#include "gui/common/PictureButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

PictureButton::PictureButton(const QString &objectName, const QByteArray &svg, QWidget *parent)
    : QWidget(parent), m_svg(svg)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TranslucentBackground);
    qsizetype word = 0;
    // Skips the leading lowercase letters: "cmdSalva" stops at index 3, leaving "Salva"; a name
    // with no capital gives an empty accessible name.
    while (word < objectName.size() && objectName[word].isLower())
        ++word;
    setAccessibleName(objectName.mid(word));
}

void PictureButton::setKeyboardReachable(bool reachable)
{
    setFocusPolicy(reachable ? Qt::StrongFocus : Qt::NoFocus);
}

void PictureButton::click()
{
    if (m_clickable)
        emit clicked();
}

void PictureButton::focusInEvent(QFocusEvent *event)
{
    // As with the desktop's own buttons, the ring comes with Tab, not with the window's start.
    m_showFocus =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    update();
    QWidget::focusInEvent(event);
}

void PictureButton::focusOutEvent(QFocusEvent *event)
{
    m_showFocus = false;
    update();
    QWidget::focusOutEvent(event);
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // These keys are consumed here and never reach the base class, even when the button is not
    // clickable.
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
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
    // The renderer holds the old SVG, so it is dropped here and rebuilt at the next paint along
    // with the cache.
    m_renderer.reset();
    m_cache = QPixmap();
    update();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    // The vector drawing is cached at the widget's physical size and pixel ratio.
    const qreal ratio = devicePixelRatioF();
    // Example: a 27×27 widget at ratio 1.5 needs a 41×41 pixmap, since 40.5 rounds to 41.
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
        // With the ratio set, drawPixmap shows the 41-pixel pixmap at 27 logical pixels.
        m_cache.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_cache);
    if (m_showFocus && hasFocus()) {
        // Where the keyboard is: a ring in the highlight colour, inside the picture.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    // A press arms a click only with the left button while the button is clickable.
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
