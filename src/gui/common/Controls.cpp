/*
 * Factory functions that create a control, give it an object name, a position and a font, and
 * parent it to the panel; the object name lets later code find the control with findChild.
 */
#include "gui/common/Controls.h"

#include "gui/common/CharacterLimit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Controls {

QFont font(const QString &family, int pixelSize, bool bold)
{
    QFont f(family);
    // The size is in pixels, not points, so it does not change with screen DPI settings.
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QPoint &at,
              const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    // The label is sized to its text first, so callers give only its top-left corner.
    label->adjustSize();
    label->move(at);
    return label;
}

QLineEdit *edit(QWidget *parent, const QString &name, const QRect &place, const QFont &font,
                int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(place);
    edit->setFont(font);
    // Zero or a negative value installs no validator, so the field takes any length.
    if (maxLength > 0)
        CharacterLimit::install(edit, maxLength);
    return edit;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QRect &place,
                    const QFont &font)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    // Without this, Enter in a dialog could trigger this button.
    button->setAutoDefault(false);
    return button;
}

QLabel *memory(QWidget *parent, const QString &name, const QPoint &at)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->move(at);
    label->hide();
    return label;
}

} // namespace Controls
