#include "gui/recipes/AttachmentFolder.h"

#include "core/files/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace AttachmentFolder {

QString path(const QString &programFolder)
{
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
    return isBareName(name) ? QDir(path(programFolder)).filePath(name) : QString();
}

bool copy(const QString &source, const QString &target)
{
    if (!QFileInfo(source).isFile())
        return false;
    QFile in(source);
    WholeFileWriter out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open())
        return false;
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (!out.write(chunk))
            return false;
    }
    if (in.error() != QFileDevice::NoError)
        return false;
    return out.commit();
}

} // namespace AttachmentFolder
