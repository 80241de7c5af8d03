/*
 * Turns a command string into a URL and asks the desktop to open it with the associated program,
 * without looking at the outcome.
 */
#include "platform/Shell.h"

#include <QDesktopServices>

QUrl Shell::urlFor(const QString &command)
{
    QString target = command.trimmed();
    // Only one pair of enclosing double quotes is removed, and only when both ends carry one.
    if (target.size() >= 2 && target.startsWith(u'"') && target.endsWith(u'"'))
        target = target.mid(1, target.size() - 2);
    const QUrl url(target, QUrl::TolerantMode);
    static const QStringList Schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                        QStringLiteral("mailto"), QStringLiteral("file")};
    if (Schemes.contains(url.scheme(), Qt::CaseInsensitive))
        return url;
    // Any other scheme, or none, is read as a local path. A Windows path such as C:\menu.pdf,
    // whose drive letter parses as a scheme, also becomes a file URL this way.
    return QUrl::fromLocalFile(target);
}

void DesktopShell::open(const QString &command)
{
    QDesktopServices::openUrl(urlFor(command));
}
