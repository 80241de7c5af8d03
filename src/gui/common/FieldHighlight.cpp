/*
 * Marks the focused input field through a private focus watcher, a child of the field that filters
 * its focus events and calls a callback. The style route rewrites the field's style sheet with
 * yellow or the idle colour. The rectangle route shows or hides a separate widget, such as
 * HighlightRect, stacked under the field.
 */
#include "gui/common/FieldHighlight.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>

#include <functional>

namespace {

// Calls back whenever the watched widget gains or loses the focus.
class FocusWatcher : public QObject
{
public:
    FocusWatcher(QWidget *field, std::function<void(bool)> changed)
        : QObject(field), m_changed(std::move(changed))
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_changed(true);
        else if (event->type() == QEvent::FocusOut)
            m_changed(false);
        return false;
    }

private:
    std::function<void(bool)> m_changed;
};

QString styleSheet(const char *className, const QColor &background)
{
    return QStringLiteral("%1 { background-color: %2; border: 1px solid %3; padding: 1px; }")
        .arg(QLatin1StringView(className), background.name(), FieldHighlight::Outline.name());
}

} // namespace

namespace FieldHighlight {

void installStyle(QWidget *field, const QColor &idle)
{
    // The selector names the field's own class, so the rule matches widgets of that class and not
    // the field's children of other classes.
    const char *className = field->metaObject()->className();
    field->setStyleSheet(styleSheet(className, idle));
    // The watcher is parented to the field, so the watcher and its captured lambda are deleted
    // with the field.
    new FocusWatcher(field, [field, idle, className](bool focused) {
        field->setStyleSheet(styleSheet(className, focused ? FocusYellow : idle));
    });
}

void installRectangle(QWidget *field, QWidget *highlight)
{
    highlight->hide();
    // stackUnder works only between siblings, so the highlight must share the field's parent, and
    // the field then paints over it.
    highlight->stackUnder(field);
    // A window being destroyed may delete the highlight before the field, whose focus goes out
    // on its own destruction.
    new FocusWatcher(field, [highlight = QPointer<QWidget>(highlight)](bool focused) {
        if (highlight)
            highlight->setVisible(focused);
    });
}

} // namespace FieldHighlight

HighlightRect::HighlightRect(const QString &objectName, const QRect &place, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    setGeometry(place);
    // Clicks pass through the rectangle to whatever lies below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void HighlightRect::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient outline(0, 0, 0, height());
    outline.setColorAt(0, FieldHighlight::FocusYellow);
    outline.setColorAt(1, Qt::white);
    painter.fillRect(rect(), outline);
    // The inset of 2 on each side leaves only a 2-pixel border of the gradient: a 20-by-10
    // rectangle keeps a plain yellow core of 16 by 6.
    painter.fillRect(rect().adjusted(2, 2, -2, -2), FieldHighlight::FocusYellow);
}
