#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QWidget>

#include <memory>

class QSvgRenderer;

// A picture drawn from SVG that scales to its size, crisp at any pixel ratio. Made
// clickable, it shows the hand cursor and acts on a single click.
class PictureButton : public QWidget
{
    Q_OBJECT

public:
    PictureButton(const QString &objectName, const QByteArray &svg, QWidget *parent = nullptr);
    ~PictureButton() override;

    void setClickable(bool clickable);
    bool isClickable() const { return m_clickable; }
    void setSvg(const QByteArray &svg);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QByteArray m_svg;
    std::unique_ptr<QSvgRenderer> m_renderer; // made at the first paint
    QPixmap m_cache;
    bool m_clickable = false;
    bool m_pressed = false;
};
