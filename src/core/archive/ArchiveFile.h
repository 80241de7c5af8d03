#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// One archive file of fixed-size records without header, opened for one operation and
// closed when the object goes out of scope. Records are numbered from 0 here; the user
// counts them from 1. Every failure raises IoError.
class ArchiveFile
{
public:
    // How long an append waits for another copy of the program to finish its own, and what
    // runs between the tries (a window keeps painting and shows that it is busy).
    struct LockWait
    {
        std::chrono::milliseconds limit{3000};
        std::function<void()> whileWaiting;
    };

    enum class Mode {
        ReadWrite,    // shared with other processes; created empty when missing
        ReadExisting, // read only; a missing file is an error, nothing is created
    };

    ArchiveFile(const QString &path, int recordSize, Mode mode = Mode::ReadWrite);
    ~ArchiveFile();
    ArchiveFile(const ArchiveFile &) = delete;
    ArchiveFile &operator=(const ArchiveFile &) = delete;

    int recordSize() const { return m_recordSize; }
    // Number of whole records; a trailing partial record does not count.
    qint64 count() const;
    // Bytes of a trailing partial record, 0 when the file holds whole records only.
    qint64 trailingBytes() const;

    // The next read or write happens at record `index`, which may equal the count.
    void seek(qint64 index);
    qint64 position() const { return m_position; }
    bool atEnd() const { return m_position == count(); }

    // Reads the record at the current index and moves to the next one.
    QByteArray read();
    // Reads as many whole records as fit in `block` (at least one), from the current index
    // up to the records the file holds now, in one go; moves past them and returns how many
    // were read: 0 at the end. A file that shrinks meanwhile ends the block early.
    qint64 readBlock(QByteArray &block);
    // Reads `length` bytes at `offset` within record `index` in one positioned read, leaving
    // the current index as it is; false when the file ends before them.
    bool readAt(qint64 index, int offset, char *into, int length);
    // Writes the record at the current index (overwriting, or appending at the end) and
    // moves to the next one. An overwrite goes through a journal beside the archive, so that a
    // process killed in the middle leaves the old card or the new one, never a mix of both.
    void write(const QByteArray &record);

    // Appends a record at the end under a lock on the file, so that copies of the program
    // appending at the same moment each get a record of their own. Returns its index. When
    // the lock stays taken for longer than the wait allows, nothing is written and IoError
    // says so.
    qint64 append(const QByteArray &record, const LockWait &wait);
    qint64 append(const QByteArray &record);

    // Writes `record` over record `index` if that record still holds `expected`, under the
    // lock that appends take. Otherwise writes nothing and returns what the record holds now,
    // written meanwhile by another copy of the program.
    std::optional<QByteArray> updateUnlessChanged(qint64 index, const QByteArray &expected,
                                                  const QByteArray &record, const LockWait &wait);
    std::optional<QByteArray> updateUnlessChanged(qint64 index, const QByteArray &expected,
                                                  const QByteArray &record);

    void close();

private:
    bool openRegular(QIODevice::OpenMode openMode);
    QString journalPath() const;
    // Overwrites the record at the current index through the journal; the lock is held.
    void replaceRecord(const QByteArray &record);
    // Finishes an update that a killed process left in the journal; the lock is held.
    void recoverInterruptedUpdate();
    void writeHere(const QByteArray &record);
    void syncToDisk();
    [[noreturn]] void fail(const QString &what) const;
    qint64 fileSize() const;

    QString m_path;
    QFile m_file;
    int m_recordSize;
    qint64 m_position = 0;
};
