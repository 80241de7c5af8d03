/*
 * Produces test camera frames on a thread of its own. generate loops under m_mutex: it sleeps on
 * m_wake while inactive, and otherwise draws one frame, emits frameReady with the mutex released,
 * then waits about FrameIntervalMs. start, stop, setUnplugged and the destructor change the shared
 * flags under the same mutex, and start, stop and the destructor wake the loop. m_started and
 * m_emitted bracket each emit, so waitForFrameInFlight can see a frame between the two. frame
 * encodes a number as 16 blocks, and frameNumber reads them back.
 */
#include "testing/GeneratedCameraDevice.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QPainter>

namespace {

// About sixty frames a second, like a webcam, without spinning when nobody is slow.
constexpr int FrameIntervalMs = 16;
// 16 blocks of 16 pixels make a 256-pixel row, centred in the 320 width, so `left` is 32.
constexpr int Bits = 16;
constexpr int BlockSide = 16;
constexpr int BlockTop = 200;

} // namespace

GeneratedCameraDevice::GeneratedCameraDevice(QObject *parent)
    : CameraDevice(parent), m_thread(QThread::create([this] { generate(); }))
{
    m_thread->setObjectName(QStringLiteral("GeneratedCamera"));
    m_thread->start();
}

GeneratedCameraDevice::~GeneratedCameraDevice()
{
    {
        QMutexLocker lock(&m_mutex);
        m_quit = true;
        m_wake.wakeAll();
    }
    // Waits for generate to see m_quit and return, so the thread ends before the device's members
    // go away.
    m_thread->wait();
}

void GeneratedCameraDevice::setUnplugged(bool unplugged)
{
    QMutexLocker lock(&m_mutex);
    m_unplugged = unplugged;
}

void GeneratedCameraDevice::start()
{
    QMutexLocker lock(&m_mutex);
    // An unplugged device stays inactive, so generate keeps waiting.
    m_active = !m_unplugged;
    m_wake.wakeAll();
}

void GeneratedCameraDevice::stop()
{
    QMutexLocker lock(&m_mutex);
    m_active = false;
    m_wake.wakeAll();
}

bool GeneratedCameraDevice::isActive() const
{
    QMutexLocker lock(&m_mutex);
    return m_active;
}

int GeneratedCameraDevice::framesStarted() const
{
    QMutexLocker lock(&m_mutex);
    return m_started;
}

int GeneratedCameraDevice::framesEmitted() const
{
    QMutexLocker lock(&m_mutex);
    return m_emitted;
}

bool GeneratedCameraDevice::waitForFrameInFlight(int timeoutMs)
{
    QMutexLocker lock(&m_mutex);
    QDeadlineTimer deadline(timeoutMs);
    // Equal counts mean no frame is between its start and the return of its emit. The one deadline
    // covers every spurious wakeup.
    while (m_started == m_emitted) {
        if (!m_frameStarted.wait(&m_mutex, deadline))
            return false;
    }
    return true;
}

void GeneratedCameraDevice::generate()
{
    QMutexLocker lock(&m_mutex);
    while (!m_quit) {
        if (!m_active) {
            m_wake.wait(&m_mutex);
            continue;
        }
        const int number = ++m_started;
        m_frameStarted.wakeAll();
        // Unlocked during the emit so that receivers can call back into the device, such as
        // isActive or stop, without blocking on m_mutex.
        lock.unlock();
        emit frameReady(frame(number));
        lock.relock();
        ++m_emitted;
        // The interval wait is skipped if stop or the destructor ran during the emit. Their
        // wakeAll also cuts a running wait short.
        if (m_active && !m_quit)
            m_wake.wait(&m_mutex, FrameIntervalMs);
    }
}

QImage GeneratedCameraDevice::frame(int number)
{
    QImage image(FrameSize, QImage::Format_RGB32);
    // The hue steps by 37 degrees: frame 10 gets hue 370 % 360 = 10.
    image.fill(QColor::fromHsv((number * 37) % 360, 150, 220));
    // Drawn without text: fonts are not for threads other than the GUI thread.
    QPainter painter(&image);
    const int left = (FrameSize.width() - Bits * BlockSide) / 2;
    for (int bit = 0; bit < Bits; ++bit) {
        // Most significant bit first: number 5 makes the last three blocks black, white, black.
        const bool set = (number >> (Bits - 1 - bit)) & 1;
        painter.fillRect(left + bit * BlockSide, BlockTop, BlockSide, BlockSide,
                         set ? Qt::black : Qt::white);
    }
    // A bar that moves with the count, so running frames are visibly alive.
    painter.fillRect((number * 8) % FrameSize.width(), 40, 8, 120, Qt::white);
    return image;
}

int GeneratedCameraDevice::frameNumber(const QImage &picture)
{
    if (picture.size() != FrameSize)
        return 0;
    const int left = (FrameSize.width() - Bits * BlockSide) / 2;
    int number = 0;
    for (int bit = 0; bit < Bits; ++bit) {
        const QRgb block =
            picture.pixel(left + bit * BlockSide + BlockSide / 2, BlockTop + BlockSide / 2);
        if (block != qRgb(0, 0, 0) && block != qRgb(255, 255, 255))
            return 0;
        number = (number << 1) | (block == qRgb(0, 0, 0) ? 1 : 0);
    }
    // Comparing with a freshly drawn frame rejects pictures whose blocks merely happen to read as
    // black and white.
    return picture == frame(number) ? number : 0;
}
