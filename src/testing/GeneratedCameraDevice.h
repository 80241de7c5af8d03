#pragma once

#include "platform/CameraDevice.h"

#include <QMutex>
#include <QWaitCondition>

#include <memory>

// A camera for tests: while started, its own thread draws numbered frames and emits them.
// Frame n is a solid colour with n written as a row of black and white blocks, so a test
// can tell which frame a window shows.
class GeneratedCameraDevice : public CameraDevice
{
    Q_OBJECT

public:
    static constexpr QSize FrameSize{320, 240};

    explicit GeneratedCameraDevice(QObject *parent = nullptr);
    ~GeneratedCameraDevice() override;

    void start() override;
    void stop() override;
    bool isActive() const override;

    // Frames begun, and frames whose frameReady has returned (every receiver has had them).
    int framesStarted() const;
    int framesEmitted() const;
    // The thread that emits, for checking where frames arrive.
    QThread *frameThread() const { return m_thread.get(); }
    // Blocks until a frame is on its way, begun but not yet taken by every receiver, so a
    // test can act while the frame thread waits. False if none is within the time given.
    bool waitForFrameInFlight(int timeoutMs = 5000);

    // An unplugged camera stays off when started, as a machine without a camera does.
    void setUnplugged(bool unplugged);

    static QImage frame(int number);
    // The number drawn into a frame of this device, or 0 for any other picture.
    static int frameNumber(const QImage &picture);

private:
    void generate();

    std::unique_ptr<QThread> m_thread;
    mutable QMutex m_mutex; // guards the state below
    QWaitCondition m_wake;
    QWaitCondition m_frameStarted;
    bool m_active = false;
    bool m_unplugged = false;
    bool m_quit = false;
    int m_started = 0;
    int m_emitted = 0;
};
