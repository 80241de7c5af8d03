#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

QString QtFileDialogs::openFile(QWidget *parent, const QString &title, const QString &filter)
{
    QString patterns = filter;
#ifndef Q_OS_WIN
    // "*.*" means every file on Windows; elsewhere it would hide the names without a dot.
    patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
#endif
    return QFileDialog::getOpenFileName(parent, title, QString(), patterns);
}

QString QtFileDialogs::saveFile(QWidget *parent, const QString &title, const QString &filter,
                                const QString &proposedName)
{
    // The dialog itself asks before an existing file is overwritten; a name typed without an
    // extension gets the proposed name's, so "piatto" is saved as "piatto.jpg".
    QFileDialog dialog(parent, title, proposedName, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QFileInfo(proposedName).suffix());
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}
