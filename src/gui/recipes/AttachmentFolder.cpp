/*
 * Helpers for the attachment folder Documenti_Allegati in the program folder. They check that a
 * name stays inside it, build paths, keep links from leading out of it, create the folder and copy
 * a file into it. Each check returns an empty string on success or one of the user-facing messages
 * above. copy validates its source with sourceProblem first, and writes through WholeFileWriter,
 * so an existing target is replaced only once the new copy is complete.
 */
#include "gui/recipes/AttachmentFolder.h"

#include "core/files/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace AttachmentFolder {

const QString NameNotAllowed =
    QStringLiteral("Il nome del file contiene caratteri che non sono ammessi (\\ oppure /).");
const QString FolderNotMade = QStringLiteral(
    "La cartella dei documenti allegati (Documenti_Allegati) non esiste e non è stato possibile "
    "crearla: accertarsi di possedere i privilegi di scrittura nella cartella del programma.");
const QString FolderIsAFile =
    QStringLiteral("Al posto della cartella dei documenti allegati (Documenti_Allegati) c'è un "
                   "file con lo stesso nome.");
const QString TargetIsAFolder = QStringLiteral(
    "Nella cartella dei documenti allegati c'è una cartella con lo stesso nome del file.");
const QString SourceNotAFile = QStringLiteral(
    "Il file scelto non è un file ordinario (è una cartella, una pipe o un dispositivo).");
const QString SourceUnreadable = QStringLiteral(
    "Il file scelto non può essere letto: accertarsi di possedere i privilegi di lettura.");
const QString WriteFailed = QStringLiteral(
    "Non è stato possibile scrivere nella cartella dei documenti allegati: accertarsi di "
    "possedere i privilegi di scrittura e che il disco non sia pieno.");

QString path(const QString &programFolder)
{
    // The folder's name is fixed and joined to the program folder given.
    return QDir(programFolder).filePath(QStringLiteral("Documenti_Allegati"));
}

bool isBareName(const QString &name)
{
    // The backslash counts everywhere: the program folder moves between systems with its cards.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(u'\\') && QFileInfo(name).fileName() == name;
}

QString filePath(const QString &programFolder, const QString &name)
{
    // A name that is not bare, such as "../x", gives an empty path, which callers read as refusal.
    return isBareName(name) ? QDir(path(programFolder)).filePath(name) : QString();
}

QString openablePath(const QString &programFolder, const QString &name)
{
    const QString entry = filePath(programFolder, name);
    // An empty path and any entry that is not a link are returned unchanged.
    if (entry.isEmpty() || !QFileInfo(entry).isSymLink())
        return entry;
    const QString folder = QFileInfo(path(programFolder)).canonicalFilePath();
    const QString target = QFileInfo(entry).canonicalFilePath();
    // The link's resolved target must lie strictly under the canonical folder. With folder
    // "/p/Documenti_Allegati", "/p/Documenti_Allegati/a.pdf" passes, but
    // "/p/Documenti_AllegatiX/a" fails because of the added '/'. A dangling link resolves to an
    // empty path and is refused.
    return !target.isEmpty() && target.startsWith(folder + u'/') ? entry : QString();
}

QString makeFolder(const QString &programFolder)
{
    const QFileInfo folder(path(programFolder));
    // A non-folder entry with the folder's name is reported rather than overwritten. mkpath also
    // succeeds when the folder already exists.
    if (folder.exists() && !folder.isDir())
        return FolderIsAFile;
    return QDir().mkpath(folder.filePath()) ? QString() : FolderNotMade;
}

QString sourceProblem(const QString &source)
{
    // Pipes and devices would hang the copy or never end it.
    if (!QFileInfo(source).isFile())
        return SourceNotAFile;
    QFile in(source);
    return in.open(QIODevice::ReadOnly) ? QString() : SourceUnreadable;
}

// isSymLink also catches a dangling link, for which exists() is false.
bool entryExists(const QString &target)
{
    const QFileInfo entry(target);
    return entry.exists() || entry.isSymLink();
}

QString copy(const QString &source, const QString &target)
{
    if (const QString problem = sourceProblem(source); !problem.isEmpty())
        return problem;
    const QFileInfo entry(target);
    // A link that points to a folder is not refused here; it is removed below like any other link.
    if (entry.isDir() && !entry.isSymLink())
        return TargetIsAFolder;
    // The source is opened before a link at the target is removed, so an unreadable source leaves
    // the target untouched.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return SourceUnreadable;
    // A link may lead anywhere: the copy takes its place instead of following it.
    if (entry.isSymLink() && !QFile::remove(target))
        return WriteFailed;
    WholeFileWriter out(target);
    if (!out.open())
        return WriteFailed;
    QByteArray chunk;
    // Reads in 1 MiB chunks (1 << 20 = 1048576 bytes) until a read returns nothing. An empty read
    // also happens on error, which the check after the loop tells apart.
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (!out.write(chunk))
            return WriteFailed;
    }
    if (in.error() != QFileDevice::NoError)
        return SourceUnreadable;
    // Only a successful commit puts the new content in place; any earlier return leaves the
    // previous target as it was.
    return out.commit() ? QString() : WriteFailed;
}

} // namespace AttachmentFolder
