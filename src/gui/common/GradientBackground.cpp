#include "gui/common/GradientBackground.h"

#include "reports/art/Artwork.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace GradientBackground {

void apply(QWidget *widget, const QColor &top, const QColor &bottom)
{
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Window, gradient);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace GradientBackground

namespace FixedWindow {

namespace {

// Keeps a panel in the middle of its window whenever the window changes size.
class Centring : public QObject
{
public:
    Centring(QWidget *window, QWidget *panel) : QObject(panel), m_window(window), m_panel(panel)
    {
        window->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            place();
        return false;
    }

private:
    void place()
    {
        const QSize room = m_window->size() - m_panel->size();
        m_panel->move(qMax(0, room.width() / 2), qMax(0, room.height() / 2));
    }
    QWidget *m_window;
    QWidget *m_panel;
};

// Brings a window straight back when the window manager minimises it anyway: a modal window
// out of sight would leave its owner blocked with no way back.
class NeverMinimised : public QObject
{
public:
    explicit NeverMinimised(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange && m_window->isMinimized())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
                    m_window->activateWindow();
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

void setup(QWidget *window, const QString &title, const QSize &clientSize)
{
    // Window managers take the dialog type as their sign to draw no minimise or maximise box
    // (a modal dialog is kept over its owner, so it cannot hide the program); the customised
    // title bar asks for no button at all, close included.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setWindowTitle(title);
    window->setWindowIcon(Artwork::programIcon());
    window->setFixedSize(clientSize);
    if (window->parentWidget())
        new NeverMinimised(window);
}

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

QWidget *centredPanel(QWidget *window, const QSize &size)
{
    auto *panel = new QWidget(window);
    panel->setObjectName(QStringLiteral("panContainer"));
    panel->setFixedSize(size);
    new Centring(window, panel);
    return panel;
}

} // namespace FixedWindow
