#pragma once

#include <QLabel>

// An underlined text link: dark blue at rest, orange while the mouse button is held on it
// or on its icon, dark blue again at the release wherever that happens.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    static inline const QColor Rest{0x00, 0x00, 0x8B};
    static inline const QColor Held{0xFF, 0xA5, 0x00};

    LinkLabel(const QString &objectName, const QString &text, const QPoint &at, QWidget *parent);

    // The icon beside the link acts as the link itself.
    void attachIcon(QWidget *icon);
    QColor colour() const;

signals:
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setColour(const QColor &colour);
    void press(QMouseEvent *event);
    void release(QWidget *source, QMouseEvent *event);
};
