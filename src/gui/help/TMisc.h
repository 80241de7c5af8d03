#pragma once

#include <QString>

class Shell;

// Hands a document, web address or mail link to the desktop. File paths come enclosed in
// double quotes. The result is not examined: the caller goes on either way.
class TMisc
{
public:
    static void Open(Shell &shell, const QString &sCommand);
};
