#pragma once

#include <QString>

// What the system said when a file operation failed, in the words the program shows its
// users. A full disk is called a full disk, whichever of its several codes the system gave.
namespace SystemError {

// The error code of the last failed system call of this thread.
int last();

// True for the codes of a disk that takes no more bytes: no space, quota, file size limit.
bool isDiskFull(int code);

// A short Italian reason, such as "disco pieno" or "accesso negato".
QString describe(int code);

} // namespace SystemError
