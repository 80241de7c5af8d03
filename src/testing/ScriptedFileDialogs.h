#pragma once

#include "platform/FileDialogs.h"

#include <QList>

// Answers file dialogs from a script: each call takes the next scripted path (an empty path
// is a cancel) and records what the dialog would have shown.
class ScriptedFileDialogs : public FileDialogs
{
public:
    struct Shown
    {
        QString title;
        QString filter;
        QString proposedName; // empty for an open dialog
        bool save;
    };

    void answer(const QString &path) { m_answers.append(path); }
    bool allUsed() const { return m_answers.isEmpty(); }
    const QList<Shown> &log() const { return m_log; }

    QString openFile(QWidget *parent, const QString &title, const QString &filter) override;
    QString saveFile(QWidget *parent, const QString &title, const QString &filter,
                     const QString &proposedName) override;

private:
    QString next();
    QList<QString> m_answers;
    QList<Shown> m_log;
};
