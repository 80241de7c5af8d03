#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QWidget>

#include <memory>

class QSvgRenderer;

// A picture drawn from SVG that scales to its size, crisp at any pixel ratio. Made
// clickable, it shows the hand cursor and acts on a single click. Its accessible name is its
// objectName without the kind prefix ("cmdSalva" reads "Salva").
class PictureButton : public QWidget
{
    Q_OBJECT

public:
    PictureButton(const QString &objectName, const QByteArray &svg, QWidget *parent = nullptr);
    ~PictureButton() override;

    void setClickable(bool clickable);
    bool isClickable() const { return m_clickable; }
    void setSvg(const QByteArray &svg);
    // Reached with Tab, shows where the focus is, and Space or Enter clicks it.
    void setKeyboardReachable(bool reachable);

public slots:
    // What a mouse click does, for the keyboard; nothing when the picture is not clickable.
    void click();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QByteArray m_svg;
    std::unique_ptr<QSvgRenderer> m_renderer; // made at the first paint
    QPixmap m_cache;
    bool m_clickable = false;
    bool m_pressed = false;
    bool m_showFocus = false; // reached with the keyboard: the ring says where the focus is
};
