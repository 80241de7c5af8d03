#include "platform/FileDialogs.h"

#include <QFileDialog>

QString QtFileDialogs::openFile(QWidget *parent, const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString QtFileDialogs::saveFile(QWidget *parent, const QString &title, const QString &filter,
                                const QString &proposedName)
{
    // The dialog itself asks before an existing file is overwritten.
    return QFileDialog::getSaveFileName(parent, title, proposedName, filter);
}
