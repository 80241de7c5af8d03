#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small factories for the controls that the windows place at fixed positions.
namespace Controls {

// A font of the given family and size in pixels, as the windows' layouts give them.
QFont font(const QString &family, int pixelSize, bool bold = false);

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QPoint &at,
              const QFont &font);
// `maxLength` counts characters as CharacterLimit does; 0 for none.
QLineEdit *edit(QWidget *parent, const QString &name, const QRect &place, const QFont &font,
                int maxLength = 0);
// A push button with the hand cursor that never acts as a dialog's default button.
QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QRect &place,
                    const QFont &font);
// A label that is never shown, used by openers to hand words to a window.
QLabel *memory(QWidget *parent, const QString &name, const QPoint &at);

} // namespace Controls
