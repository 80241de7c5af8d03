/*
 * Tells what a path names without opening it. On Unix, stat() follows links and the file mode
 * decides the kind. When stat() fails, lstat() shows whether the name itself exists, which
 * separates a missing file from a dangling or circular link. On other systems QFileInfo answers
 * the same questions with fewer distinctions. refusal() reduces the Entry to its reason when the
 * kind is Other.
 */
#include "core/files/FileKind.h"

#include "core/files/SystemError.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

#include <cerrno>
#endif

namespace FileKind {

namespace {

// Every refused kind carries a non-empty Italian reason, which refusal() passes on.
Entry other(const QString &reason)
{
    return {Kind::Other, reason};
}

#ifdef Q_OS_UNIX
// One test per file type, in order, with a catch-all last, so every mode yields an Entry.
Entry ofMode(mode_t mode)
{
    if (S_ISREG(mode))
        return {Kind::Regular, {}};
    if (S_ISDIR(mode))
        return other(QStringLiteral("è una cartella, non un file"));
    if (S_ISFIFO(mode))
        return other(QStringLiteral("è una pipe con nome, non un file"));
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return other(QStringLiteral("è un dispositivo, non un file"));
    if (S_ISSOCK(mode))
        return other(QStringLiteral("è un socket, non un file"));
    return other(QStringLiteral("non è un file normale"));
}
#endif

} // namespace

Entry of(const QString &path)
{
#ifdef Q_OS_UNIX
    // Converts the path to the file system's byte encoding, as QFile itself does.
    const QByteArray name = QFile::encodeName(path);
    struct stat target;
    // stat() follows links, so a link chain ending in a regular file counts as Regular.
    if (::stat(name.constData(), &target) == 0)
        return ofMode(target.st_mode);
    // Saved at once, because lstat() below may overwrite errno.
    const int error = errno;
    struct stat link;
    // When even the name itself cannot be read, ENOENT means nothing is there and the result is
    // the default Missing. Any other code, such as EACCES, is refused with its description.
    if (::lstat(name.constData(), &link) != 0)
        return error == ENOENT ? Entry{} : other(SystemError::describe(error));
    // The name exists but its target cannot be reached. ELOOP means a circular link; any other
    // stat() error is reported as a link to a missing file.
    if (error == ELOOP)
        return other(SystemError::describe(ELOOP));
    return other(QStringLiteral("collegamento simbolico verso un file inesistente"));
#else
    // isFile() follows links, like stat() above.
    const QFileInfo info(path);
    if (info.isFile())
        return {Kind::Regular, {}};
    if (info.isDir())
        return other(QStringLiteral("è una cartella, non un file"));
    // exists() is false for a dangling link, so isSymLink() is what keeps such a link from passing
    // as Missing.
    if (info.exists() || info.isSymLink())
        return other(QStringLiteral("non è un file normale"));
    return {};
#endif
}

// A Missing or Regular path yields an empty string, so callers treat emptiness as permission to go
// on.
QString refusal(const QString &path)
{
    const Entry entry = of(path);
    return entry.kind == Kind::Other ? entry.reason : QString();
}

} // namespace FileKind
