#pragma once

#include <QImage>
#include <QWidget>

// Shows one picture as large as it fits, proportions kept, centred in the control. The
// picture itself stays as given, whatever size it is shown at.
class PhotoBox : public QWidget
{
    Q_OBJECT

public:
    explicit PhotoBox(const QString &objectName, QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    QImage picture() const { return m_picture; }
    // Where the picture is drawn, in the control's coordinates.
    QRectF pictureRect() const;

signals:
    void clicked();
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    QImage m_scaled; // m_picture at the size last drawn, in device pixels
    bool m_pressed = false;
};
