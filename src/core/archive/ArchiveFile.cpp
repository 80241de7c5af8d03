#include "core/archive/ArchiveFile.h"

#include "core/archive/IoError.h"

#include <QFileInfo>
#include <QThread>

#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// An advisory lock on the whole file, held for its scope. Other copies of the program take
// the same lock before they append; readers and in-place updates do not need it. The lock is
// tried again and again until the wait's limit, never waited for blindly: a process that holds
// it for good must not freeze the program.
class WholeFileLock
{
public:
    WholeFileLock(QFile &file, const ArchiveFile::LockWait &wait) : m_fd(file.handle())
    {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + wait.limit;
        while (!apply(true)) {
            if (!m_busy || Clock::now() >= deadline)
                throw IoError(m_busy ? QStringLiteral("Il file %1 è bloccato da un altro "
                                                      "programma che vi sta scrivendo: nulla è "
                                                      "stato salvato, riprovare tra poco.")
                                           .arg(QFileInfo(file).fileName())
                                     : QStringLiteral("Impossibile bloccare il file %1 per "
                                                      "l'accodamento.")
                                           .arg(QFileInfo(file).fileName()));
            if (wait.whileWaiting)
                wait.whileWaiting();
            QThread::msleep(RetryMs);
        }
    }
    ~WholeFileLock() { apply(false); }
    WholeFileLock(const WholeFileLock &) = delete;
    WholeFileLock &operator=(const WholeFileLock &) = delete;

private:
    static constexpr int RetryMs = 25;

    // Takes or releases the lock without waiting; m_busy tells a lock held by someone else
    // from a failure of the call itself.
    bool apply(bool lock)
    {
        m_busy = false;
#ifdef Q_OS_WIN
        const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(m_fd));
        OVERLAPPED whole = {};
        if (!lock)
            return UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &whole);
        if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                       MAXDWORD, &whole))
            return true;
        m_busy = GetLastError() == ERROR_LOCK_VIOLATION;
        return false;
#else
        struct flock region = {};
        region.l_type = lock ? F_WRLCK : F_UNLCK;
        region.l_whence = SEEK_SET;
        region.l_start = 0;
        region.l_len = 0; // to the end of the file, however far it grows
#ifdef F_OFD_SETLK
        // Locks of the open file, not of the process: closing another handle on the same
        // archive cannot release them by accident.
        const int command = F_OFD_SETLK;
#else
        const int command = F_SETLK;
#endif
        int result;
        do {
            result = ::fcntl(m_fd, command, &region);
        } while (result == -1 && errno == EINTR);
        m_busy = result == -1 && (errno == EAGAIN || errno == EACCES);
        return result == 0;
#endif
    }

    int m_fd;
    bool m_busy = false;
};

} // namespace

ArchiveFile::ArchiveFile(const QString &path, int recordSize, Mode mode)
    : m_file(path), m_recordSize(recordSize)
{
    if (mode == Mode::ReadExisting) {
        if (!m_file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly | QIODevice::Unbuffered))
            fail(QStringLiteral("aprire"));
        return;
    }
    // ReadWrite creates a missing file and never truncates an existing one; a file that
    // exists but cannot be opened for writing fails here and stays as it is.
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        fail(QStringLiteral("aprire"));
}

ArchiveFile::~ArchiveFile()
{
    m_file.close();
}

void ArchiveFile::fail(const QString &what) const
{
    throw IoError(QStringLiteral("Impossibile %1 il file %2: %3")
                      .arg(what, QFileInfo(m_file).fileName(), m_file.errorString()));
}

qint64 ArchiveFile::fileSize() const
{
    if (!m_file.isOpen())
        throw IoError(QStringLiteral("Il file %1 non è aperto.").arg(QFileInfo(m_file).fileName()));
    return m_file.size();
}

qint64 ArchiveFile::count() const
{
    return fileSize() / m_recordSize;
}

qint64 ArchiveFile::trailingBytes() const
{
    return fileSize() % m_recordSize;
}

void ArchiveFile::seek(qint64 index)
{
    if (index < 0 || index > count())
        throw IoError(QStringLiteral("La scheda numero %1 non esiste nel file %2.")
                          .arg(index + 1)
                          .arg(QFileInfo(m_file).fileName()));
    m_position = index;
}

QByteArray ArchiveFile::read()
{
    QByteArray record(m_recordSize, Qt::Uninitialized);
    // A scan reads record after record: the file is already in place.
    if (m_file.pos() != m_position * m_recordSize && !m_file.seek(m_position * m_recordSize))
        fail(QStringLiteral("posizionarsi nel"));
    qint64 done = 0;
    while (done < m_recordSize) {
        const qint64 got = m_file.read(record.data() + done, m_recordSize - done);
        if (got < 0)
            fail(QStringLiteral("leggere"));
        if (got == 0)
            throw IoError(QStringLiteral("Il file %1 è finito prima della scheda numero %2.")
                              .arg(QFileInfo(m_file).fileName())
                              .arg(m_position + 1));
        done += got;
    }
    ++m_position;
    return record;
}

qint64 ArchiveFile::readBlock(QByteArray &block)
{
    const qint64 wanted = qMin(qMax<qint64>(1, block.size() / m_recordSize), count() - m_position);
    if (wanted <= 0)
        return 0;
    if (m_file.pos() != m_position * m_recordSize && !m_file.seek(m_position * m_recordSize))
        fail(QStringLiteral("posizionarsi nel"));
    if (block.size() < wanted * m_recordSize)
        block.resize(wanted * m_recordSize);
    qint64 done = 0;
    while (done < wanted * m_recordSize) {
        const qint64 got = m_file.read(block.data() + done, wanted * m_recordSize - done);
        if (got < 0)
            fail(QStringLiteral("leggere"));
        if (got == 0)
            break; // cut short since the count: what is whole counts, the rest waits
        done += got;
    }
    const qint64 records = done / m_recordSize;
    m_position += records;
    return records;
}

bool ArchiveFile::readAt(qint64 index, int offset, char *into, int length)
{
    const qint64 at = index * m_recordSize + offset;
    qint64 done = 0;
    while (done < length) {
#ifdef Q_OS_WIN
        if (!m_file.seek(at + done))
            fail(QStringLiteral("posizionarsi nel"));
        const qint64 got = m_file.read(into + done, length - done);
#else
        const qint64 got = ::pread(m_file.handle(), into + done, size_t(length - done), at + done);
        if (got < 0 && errno == EINTR)
            continue;
#endif
        if (got < 0)
            fail(QStringLiteral("leggere"));
        if (got == 0)
            return false;
        done += got;
    }
    return true;
}

void ArchiveFile::write(const QByteArray &record)
{
    if (record.size() != m_recordSize)
        throw IoError(
            QStringLiteral("Scheda di %1 byte invece di %2.").arg(record.size()).arg(m_recordSize));
    if (!m_file.seek(m_position * m_recordSize))
        fail(QStringLiteral("posizionarsi nel"));
    if (m_file.write(record) != m_recordSize)
        fail(QStringLiteral("scrivere"));
    ++m_position;
}

qint64 ArchiveFile::append(const QByteArray &record, const LockWait &wait)
{
    WholeFileLock lock(m_file, wait);
    const qint64 index = count();
    seek(index);
    write(record);
    return index;
}

qint64 ArchiveFile::append(const QByteArray &record)
{
    return append(record, LockWait());
}

void ArchiveFile::close()
{
    if (!m_file.isOpen())
        return;
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        fail(QStringLiteral("chiudere"));
}
