#pragma once

#include <QColor>
#include <QWidget>

// Marks the input field that has the focus, in one of two ways:
// - style: the field's own background turns yellow, with a sky-blue outline (card windows);
// - rectangle: a yellow rectangle behind the field shows while it has the focus (search and
//   password windows).
namespace FieldHighlight {

inline const QColor IdleWhite{0xFF, 0xFF, 0xFF};
inline const QColor IdlePaleBlue{0xF0, 0xF8, 0xFF};
inline const QColor FocusYellow{0xFF, 0xFF, 0x00};
inline const QColor Outline{0x87, 0xCE, 0xEB};

void installStyle(QWidget *field, const QColor &idle);

// `highlight` is hidden now, and shown exactly while `field` has the focus.
void installRectangle(QWidget *field, QWidget *highlight);

} // namespace FieldHighlight

// The highlight rectangle: yellow, with an outline running from yellow to white.
class HighlightRect : public QWidget
{
    Q_OBJECT

public:
    HighlightRect(const QString &objectName, const QRect &place, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
