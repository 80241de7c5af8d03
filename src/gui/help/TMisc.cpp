/*
 * Forwards the command string unchanged to the given shell's open.
 */
#include "gui/help/TMisc.h"

#include "platform/Shell.h"

void TMisc::Open(Shell &shell, const QString &sCommand)
{
    shell.open(sCommand);
}
