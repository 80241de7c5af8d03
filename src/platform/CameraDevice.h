#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <QVideoFrame>

#include <atomic>
#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

// A camera that can be switched on and off, and hands out its pictures on a thread of its
// own, never on the GUI thread.
//
// start() and stop() are called on the GUI thread and never wait for the frame thread, so a
// receiver may take frames through a blocking queued connection. Destroying the device does
// wait for that thread: a receiver that blocks it must let go first (disconnect, and drop
// the frames already posted to it).
class CameraDevice : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void start() = 0;
    // No new frame begins after this; one already being handed out may still arrive.
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void frameReady(const QImage &frame);
};

// The machine's default camera through Qt Multimedia. Without a camera, start() leaves the
// device off and no frame ever comes.
class QtCameraDevice : public CameraDevice
{
    Q_OBJECT

public:
    explicit QtCameraDevice(QObject *parent = nullptr);
    ~QtCameraDevice() override;

    void start() override;
    void stop() override;
    bool isActive() const override { return m_active; }

private:
    bool open();
    void receive(const QVideoFrame &frame);
    void deliver();

    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QMediaCaptureSession> m_session;
    QThread m_frameThread;
    std::unique_ptr<QObject> m_relay; // lives on m_frameThread
    std::atomic<bool> m_active = false;

    QMutex m_mutex; // guards the two below
    QVideoFrame m_pending;
    bool m_posted = false;
};
