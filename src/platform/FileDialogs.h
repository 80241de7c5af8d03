#pragma once

#include <QString>

class QWidget;

// The file open and save dialogs, behind an interface so that tests can answer them.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    // The chosen file, or an empty text when the user cancels.
    virtual QString openFile(QWidget *parent, const QString &title, const QString &filter) = 0;
    // Proposes `proposedName` and asks before overwriting an existing file.
    virtual QString saveFile(QWidget *parent, const QString &title, const QString &filter,
                             const QString &proposedName) = 0;
};

class QtFileDialogs : public FileDialogs
{
public:
    QString openFile(QWidget *parent, const QString &title, const QString &filter) override;
    QString saveFile(QWidget *parent, const QString &title, const QString &filter,
                     const QString &proposedName) override;
};
