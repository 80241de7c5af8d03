#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;

// The one way the program replaces a whole file (the password store, photos, exports,
// attachment copies, printed PDF files). The bytes go to a temporary file beside the target;
// every write is checked, the data is pushed to the disk, and only then does the temporary
// file take the target's name. On any failure the temporary file is removed and the target
// stays byte for byte as it was. A target that exists but is no regular file (a device, a
// pipe, a folder, a dangling or looping link) is never written over.
class WholeFileWriter
{
public:
    explicit WholeFileWriter(const QString &path);
    ~WholeFileWriter(); // an uncommitted temporary file is removed
    WholeFileWriter(const WholeFileWriter &) = delete;
    WholeFileWriter &operator=(const WholeFileWriter &) = delete;

    // Creates the temporary file. False when the target may not be replaced or the folder
    // refuses a new file.
    bool open();
    // Appends bytes to the new content. False once any write has failed.
    bool write(QByteArrayView bytes);
    // The new content as a device, for writers that take one (pictures, PDF documents);
    // every write through it is checked as write() checks it. Valid after open().
    QIODevice *device();
    // Makes the new content the target's. False, with the target unchanged, when anything
    // failed on the way.
    bool commit();

    bool failed() const { return !m_reason.isEmpty(); }
    bool diskFull() const { return m_diskFull; }
    // Why the file could not be written, in Italian ("disco pieno", "accesso negato", ...);
    // empty while nothing failed.
    QString reason() const { return m_reason; }

    // Writes `bytes` as the whole new content of `path`. On failure `reason`, when given,
    // says why.
    static bool replace(const QString &path, QByteArrayView bytes, QString *reason = nullptr);

    // Removes what an interrupted writer left in `folder`: the temporary files of targets
    // whose names match one of `targetPatterns` (regular expressions of whole names, such as
    // "unins000\\.dll" or "\\d+\\.jpg") and that are older than `minimumAgeSeconds`;
    // younger ones may still be written by another copy of the program sharing the folder.
    // Returns how many it removed.
    static int removeLeftovers(const QString &folder, const QStringList &targetPatterns,
                               int minimumAgeSeconds);

private:
    class Device;
    bool flushBuffer();
    void fail(const QString &reason, int code = 0);

    QString m_path;
    QSaveFile m_file;
    QByteArray m_buffer;
    std::unique_ptr<Device> m_device;
    QString m_reason;
    bool m_diskFull = false;
    bool m_committed = false;
};
