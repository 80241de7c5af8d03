#pragma once

#include "platform/Shell.h"

#include <QStringList>

// Records what would have been handed to the desktop.
class RecordingShell : public Shell
{
public:
    void open(const QString &command) override { m_commands.append(command); }
    const QStringList &commands() const { return m_commands; }

private:
    QStringList m_commands;
};
