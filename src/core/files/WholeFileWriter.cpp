#include "core/files/WholeFileWriter.h"

#include "core/files/FileKind.h"
#include "core/files/SystemError.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Bytes gathered before they go to the disk in one write.
constexpr qsizetype BufferSize = 64 * 1024;

// The characters a temporary file of QSaveFile adds after the target's name.
const QString TemporarySuffix = QStringLiteral("\\.[A-Za-z0-9]{6}");

} // namespace

// The new content as a write-only stream for Qt's picture and PDF writers, which write to a
// device and do not all look at what a write returns: the writer remembers any failure.
class WholeFileWriter::Device : public QIODevice
{
public:
    explicit Device(WholeFileWriter &writer) : m_writer(writer) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        return m_writer.write(QByteArrayView(data, size)) ? size : -1;
    }

private:
    WholeFileWriter &m_writer;
};

WholeFileWriter::WholeFileWriter(const QString &path) : m_path(path), m_file(path) {}

WholeFileWriter::~WholeFileWriter()
{
    m_device.reset();
    if (m_file.isOpen() && !m_committed)
        m_file.cancelWriting(); // the destructor of QSaveFile then removes the temporary file
}

void WholeFileWriter::fail(const QString &reason, int code)
{
    if (!m_reason.isEmpty())
        return;
    m_reason = reason;
    m_diskFull = SystemError::isDiskFull(code);
    if (m_file.isOpen()) {
        // A cancelled commit removes the temporary file at once.
        m_file.cancelWriting();
        m_file.commit();
    }
}

bool WholeFileWriter::open()
{
    // A device, pipe or folder under the target's name stays what it is.
    if (const QString refusal = FileKind::refusal(m_path); !refusal.isEmpty()) {
        fail(refusal);
        return false;
    }
    errno = 0;
    // Unbuffered: every write reaches the system here and now, where its failure is seen.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int code = SystemError::last();
        fail(code ? SystemError::describe(code) : m_file.errorString(), code);
        return false;
    }
    m_buffer.reserve(BufferSize);
    return true;
}

bool WholeFileWriter::flushBuffer()
{
    qsizetype done = 0;
    while (done < m_buffer.size()) {
        errno = 0;
        const qint64 written = m_file.write(m_buffer.constData() + done, m_buffer.size() - done);
        if (written <= 0) {
            const int code = SystemError::last();
            fail(code ? SystemError::describe(code) : m_file.errorString(), code);
            return false;
        }
        done += written;
    }
    m_buffer.resize(0);
    return true;
}

bool WholeFileWriter::write(QByteArrayView bytes)
{
    if (failed() || !m_file.isOpen() || m_committed) {
        if (!failed())
            fail(QStringLiteral("file non aperto"));
        return false;
    }
    m_buffer.append(bytes.data(), bytes.size());
    return m_buffer.size() < BufferSize || flushBuffer();
}

QIODevice *WholeFileWriter::device()
{
    if (!m_device)
        m_device = std::make_unique<Device>(*this);
    return m_device.get();
}

bool WholeFileWriter::commit()
{
    if (failed() || !m_file.isOpen() || !flushBuffer())
        return false;
#ifdef Q_OS_UNIX
    // The data must be on the disk before the new name points to it; a network disk may
    // report a full disk only now.
    if (::fsync(m_file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        const int code = SystemError::last();
        fail(SystemError::describe(code), code);
        return false;
    }
#endif
    m_device.reset();
    errno = 0;
    if (!m_file.commit()) {
        const int code = SystemError::last();
        m_reason = code ? SystemError::describe(code) : m_file.errorString();
        m_diskFull = SystemError::isDiskFull(code);
        return false;
    }
    m_committed = true;
    return true;
}

bool WholeFileWriter::replace(const QString &path, QByteArrayView bytes, QString *reason)
{
    WholeFileWriter writer(path);
    const bool ok = writer.open() && writer.write(bytes) && writer.commit();
    if (!ok && reason)
        *reason = writer.reason();
    return ok;
}

int WholeFileWriter::removeLeftovers(const QString &folder, const QStringList &targetPatterns,
                                     int minimumAgeSeconds)
{
    const QRegularExpression leftover(
        QStringLiteral("^(?:%1)%2$").arg(targetPatterns.join(u'|'), TemporarySuffix));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-minimumAgeSeconds);
    const QDir dir(folder);
    int removed = 0;
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!entry.isSymLink() && leftover.match(entry.fileName()).hasMatch() &&
            entry.lastModified().toUTC() < before && QFile::remove(entry.filePath()))
            ++removed;
    }
    return removed;
}
