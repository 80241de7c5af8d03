/*
 * Logs each open or save dialog and returns the next scripted path, or an empty path, read as a
 * cancel, once the script has run out.
 */
#include "testing/ScriptedFileDialogs.h"

QString ScriptedFileDialogs::next()
{
    return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
}

QString ScriptedFileDialogs::openFile(QWidget *, const QString &title, const QString &filter)
{
    m_log.append({title, filter, QString(), false});
    return next();
}

QString ScriptedFileDialogs::saveFile(QWidget *, const QString &title, const QString &filter,
                                      const QString &proposedName)
{
    m_log.append({title, filter, proposedName, true});
    return next();
}
