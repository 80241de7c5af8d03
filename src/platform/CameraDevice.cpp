#include "platform/CameraDevice.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoSink>

#include <utility>

QtCameraDevice::QtCameraDevice(QObject *parent)
    : CameraDevice(parent), m_relay(std::make_unique<QObject>())
{
    m_frameThread.setObjectName(QStringLiteral("CameraFrames"));
    m_relay->moveToThread(&m_frameThread);
}

QtCameraDevice::~QtCameraDevice()
{
    m_active = false;
    // The session and the camera go first, so the sink has stopped calling receive().
    m_session.reset();
    m_camera.reset();
    m_sink.reset();
    m_frameThread.quit();
    m_frameThread.wait();
}

void QtCameraDevice::start()
{
    if (m_active || !open())
        return;
    m_active = true;
    m_camera->start();
}

void QtCameraDevice::stop()
{
    m_active = false;
    if (m_camera)
        m_camera->stop();
}

bool QtCameraDevice::open()
{
    if (m_camera)
        return true;
    // Without this guard the backend still builds a pipeline and reports its failure.
    if (QMediaDevices::videoInputs().isEmpty())
        return false;
    m_camera = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
    m_sink = std::make_unique<QVideoSink>();
    m_session = std::make_unique<QMediaCaptureSession>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    connect(m_camera.get(), &QCamera::errorOccurred, this, [this] { m_active = false; });
    // The sink may call on any thread, the GUI thread included: receive() only posts.
    connect(
        m_sink.get(), &QVideoSink::videoFrameChanged, m_sink.get(),
        [this](const QVideoFrame &frame) { receive(frame); }, Qt::DirectConnection);
    m_frameThread.start();
    return true;
}

void QtCameraDevice::receive(const QVideoFrame &frame)
{
    // Only the newest frame waits: a slow receiver skips frames instead of queueing them.
    QMutexLocker lock(&m_mutex);
    m_pending = frame;
    if (std::exchange(m_posted, true))
        return;
    lock.unlock();
    QMetaObject::invokeMethod(
        m_relay.get(), [this] { deliver(); }, Qt::QueuedConnection);
}

void QtCameraDevice::deliver()
{
    QVideoFrame frame;
    {
        QMutexLocker lock(&m_mutex);
        frame = std::exchange(m_pending, QVideoFrame());
        m_posted = false;
    }
    if (!m_active || !frame.isValid())
        return;
    // Converting here keeps the work off the GUI thread.
    const QImage image = frame.toImage();
    if (!image.isNull())
        emit frameReady(image);
}
