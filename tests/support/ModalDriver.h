#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Drives the next modal window of class T as soon as it is shown: `drive` gets the window
// and must close it. Waits on the event loop, never by sleeping.
template <typename T> class ModalDriver : public QObject
{
public:
    explicit ModalDriver(std::function<void(T *)> drive) : m_drive(std::move(drive))
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto *window = qobject_cast<T *>(QApplication::activeModalWidget())) {
                m_timer.stop();
                m_ran = true;
                m_drive(window);
            }
        });
        m_timer.start();
    }

    bool ran() const { return m_ran; }

private:
    std::function<void(T *)> m_drive;
    QTimer m_timer;
    bool m_ran = false;
};
