#include "core/archive/ArchiveFile.h"

#include "core/archive/IoError.h"
#include "core/files/FileKind.h"
#include "core/files/SystemError.h"
#include "core/files/WholeFileWriter.h"

#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The start of the journal of an update in place; the card's index and bytes follow.
const QByteArray JournalMagic = QByteArrayLiteral("ZAFFERINA-AGGIORNAMENTO-1");

// An advisory lock on the whole file, held for its scope. Other copies of the program take
// the same lock before they append; readers and in-place updates do not need it. The lock is
// tried again and again until the wait's limit, never waited for blindly: a process that holds
// it for good must not freeze the program.
class WholeFileLock
{
public:
    // `path` names the file in the message: a file opened from its descriptor knows no name.
    WholeFileLock(QFile &file, const QString &path, const ArchiveFile::LockWait &wait)
        : m_fd(file.handle())
    {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + wait.limit;
        while (!apply(true)) {
            if (!m_busy || Clock::now() >= deadline)
                throw IoError(m_busy ? QStringLiteral("Il file %1 è bloccato da un altro "
                                                      "programma che vi sta scrivendo: nulla è "
                                                      "stato salvato, riprovare tra poco.")
                                           .arg(QFileInfo(path).fileName())
                                     : QStringLiteral("Impossibile bloccare il file %1 per "
                                                      "l'accodamento.")
                                           .arg(QFileInfo(path).fileName()));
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
    : m_path(path), m_file(path), m_recordSize(recordSize)
{
    // A named pipe would block the first read for good, a device would swallow the cards.
    if (const QString refusal = FileKind::refusal(path); !refusal.isEmpty())
        throw IoError(QStringLiteral("Impossibile aprire il file %1: %2")
                          .arg(QFileInfo(path).fileName(), refusal));
    // ReadWrite creates a missing file and never truncates an existing one; a file that
    // exists but cannot be opened for writing fails here and stays as it is.
    const QIODevice::OpenMode openMode =
        mode == Mode::ReadExisting
            ? QIODevice::ReadOnly | QIODevice::ExistingOnly | QIODevice::Unbuffered
            : QIODevice::ReadWrite | QIODevice::Unbuffered;
    errno = 0;
    if (!openRegular(openMode))
        fail(QStringLiteral("aprire il file"));
    if (mode == Mode::ReadWrite && QFileInfo::exists(journalPath())) {
        WholeFileLock lock(m_file, m_path, LockWait());
        recoverInterruptedUpdate();
    }
}

bool ArchiveFile::openRegular(QIODevice::OpenMode openMode)
{
#ifdef Q_OS_UNIX
    // Opened without waiting and checked once open, so that a pipe put in the archive's place
    // after the check above cannot block either.
    const int flags = (openMode & QIODevice::WriteOnly ? O_RDWR | O_CREAT : O_RDONLY) | O_NONBLOCK |
                      O_CLOEXEC | O_NOCTTY;
    const int fd = ::open(QFile::encodeName(m_path).constData(), flags, 0666);
    if (fd < 0)
        return false;
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
        !m_file.open(fd, openMode & ~QIODevice::ExistingOnly, QFileDevice::AutoCloseHandle)) {
        const int code = S_ISREG(opened.st_mode) ? errno : EINVAL;
        ::close(fd);
        errno = code;
        return false;
    }
    return true;
#else
    return m_file.open(openMode);
#endif
}

ArchiveFile::~ArchiveFile()
{
    m_file.close();
}

void ArchiveFile::fail(const QString &what) const
{
    // The system's own code names the cause: a full disk is a full disk, not "Unknown error".
    const int code = SystemError::last();
    throw IoError(QStringLiteral("Impossibile %1 %2: %3")
                      .arg(what, QFileInfo(m_path).fileName(),
                           code ? SystemError::describe(code) : m_file.errorString()));
}

qint64 ArchiveFile::fileSize() const
{
    if (!m_file.isOpen())
        throw IoError(QStringLiteral("Il file %1 non è aperto.").arg(QFileInfo(m_path).fileName()));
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
                          .arg(QFileInfo(m_path).fileName()));
    m_position = index;
}

QByteArray ArchiveFile::read()
{
    QByteArray record(m_recordSize, Qt::Uninitialized);
    // A scan reads record after record: the file is already in place.
    if (m_file.pos() != m_position * m_recordSize && !m_file.seek(m_position * m_recordSize))
        fail(QStringLiteral("posizionarsi nel file"));
    qint64 done = 0;
    while (done < m_recordSize) {
        const qint64 got = m_file.read(record.data() + done, m_recordSize - done);
        if (got < 0)
            fail(QStringLiteral("leggere il file"));
        if (got == 0)
            throw IoError(QStringLiteral("Il file %1 è finito prima della scheda numero %2.")
                              .arg(QFileInfo(m_path).fileName())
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
        fail(QStringLiteral("posizionarsi nel file"));
    if (block.size() < wanted * m_recordSize)
        block.resize(wanted * m_recordSize);
    qint64 done = 0;
    while (done < wanted * m_recordSize) {
        const qint64 got = m_file.read(block.data() + done, wanted * m_recordSize - done);
        if (got < 0)
            fail(QStringLiteral("leggere il file"));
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
            fail(QStringLiteral("posizionarsi nel file"));
        const qint64 got = m_file.read(into + done, length - done);
#else
        const qint64 got = ::pread(m_file.handle(), into + done, size_t(length - done), at + done);
        if (got < 0 && errno == EINTR)
            continue;
#endif
        if (got < 0)
            fail(QStringLiteral("leggere il file"));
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
    if (m_position < count()) {
        WholeFileLock lock(m_file, m_path, LockWait());
        replaceRecord(record);
    } else {
        writeHere(record);
    }
}

QString ArchiveFile::journalPath() const
{
    return m_path + QStringLiteral(".aggiornamento");
}

void ArchiveFile::replaceRecord(const QByteArray &record)
{
    // A process killed in the middle of a write leaves the first pages of the new card over the
    // old one. The card goes first, whole, into a journal beside the archive, with the card it
    // replaces; whoever opens the archive next finishes an update that the journal still holds.
    recoverInterruptedUpdate();
    const qint64 index = m_position;
    QByteArray previous(m_recordSize, Qt::Uninitialized);
    if (!readAt(index, 0, previous.data(), m_recordSize))
        fail(QStringLiteral("leggere il file"));
    QByteArray journal = JournalMagic;
    journal.append(reinterpret_cast<const char *>(&index), sizeof index);
    journal.append(previous);
    journal.append(record);
    // Where no journal can be written (a full disk, a folder that takes no new file) the card
    // is still overwritten in place, as it always could be; only the protection is missing.
    const bool journaled = WholeFileWriter::replace(journalPath(), journal);
    writeHere(record);
    if (journaled) {
        syncToDisk();
        QFile::remove(journalPath());
    }
}

namespace {

// Whether `stored` is what an interrupted overwrite of `before` with `after` can leave: each
// byte one or the other. Anything else was written since by a copy of the program that knows
// no journal, and is not to be overwritten with a card older than it.
bool isInterruptedOverwrite(QByteArrayView stored, QByteArrayView before, QByteArrayView after)
{
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored[i] != before[i] && stored[i] != after[i])
            return false;
    }
    return true;
}

} // namespace

void ArchiveFile::recoverInterruptedUpdate()
{
    if (!QFileInfo::exists(journalPath()))
        return;
    const qsizetype header = JournalMagic.size() + qsizetype(sizeof(qint64));
    const qsizetype whole = header + 2 * qsizetype(m_recordSize);
    QFile journalFile(journalPath());
    QByteArray journal;
    if (journalFile.open(QIODevice::ReadOnly))
        journal = journalFile.read(whole + 1);
    journalFile.close();
    qint64 index = -1;
    // The journal appears only whole (it is written through a temporary file); anything else
    // under its name is not ours to replay.
    if (journal.size() == whole && journal.startsWith(JournalMagic)) {
        std::memcpy(&index, journal.constData() + JournalMagic.size(), sizeof index);
        const QByteArrayView before = QByteArrayView(journal).sliced(header, m_recordSize);
        const QByteArrayView after = QByteArrayView(journal).sliced(header + m_recordSize);
        QByteArray stored(m_recordSize, Qt::Uninitialized);
        // A journal that cannot be removed would be replayed again over later saves.
        if (index >= 0 && index < count() && readAt(index, 0, stored.data(), m_recordSize) &&
            isInterruptedOverwrite(stored, before, after) && QFile::remove(journalPath())) {
            const qint64 position = m_position;
            m_position = index;
            writeHere(after.toByteArray());
            syncToDisk();
            m_position = position;
            return;
        }
    }
    QFile::remove(journalPath());
}

void ArchiveFile::syncToDisk()
{
#ifdef Q_OS_UNIX
    if (::fdatasync(m_file.handle()) != 0 && errno != EINVAL)
        fail(QStringLiteral("scrivere il file"));
#endif
}

void ArchiveFile::writeHere(const QByteArray &record)
{
    if (!m_file.seek(m_position * m_recordSize))
        fail(QStringLiteral("posizionarsi nel file"));
    errno = 0;
    if (m_file.write(record) != m_recordSize)
        fail(QStringLiteral("scrivere il file"));
    ++m_position;
}

qint64 ArchiveFile::append(const QByteArray &record, const LockWait &wait)
{
    WholeFileLock lock(m_file, m_path, wait);
    const qint64 index = count();
    seek(index);
    writeHere(record);
    return index;
}

qint64 ArchiveFile::append(const QByteArray &record)
{
    return append(record, LockWait());
}

std::optional<QByteArray> ArchiveFile::updateUnlessChanged(qint64 index, const QByteArray &expected,
                                                           const QByteArray &record)
{
    return updateUnlessChanged(index, expected, record, LockWait());
}

std::optional<QByteArray> ArchiveFile::updateUnlessChanged(qint64 index, const QByteArray &expected,
                                                           const QByteArray &record,
                                                           const LockWait &wait)
{
    WholeFileLock lock(m_file, m_path, wait);
    recoverInterruptedUpdate();
    seek(index);
    if (index == count()) {
        writeHere(record);
        return std::nullopt;
    }
    const QByteArray current = read();
    if (current != expected)
        return current;
    seek(index);
    replaceRecord(record);
    return std::nullopt;
}

void ArchiveFile::close()
{
    if (!m_file.isOpen())
        return;
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        fail(QStringLiteral("chiudere il file"));
}
