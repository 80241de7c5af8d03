#include "gui/recipes/AttachmentFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size())
            return false;
    }
    if (in.error() != QFileDevice::NoError)
        return false;
    return out.commit();
}

} // namespace AttachmentFolder
