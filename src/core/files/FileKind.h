#pragma once

#include <QString>

// What a path names, told before a file is opened: a named pipe or a device would block a
// read or swallow a write, and a symbolic link that leads nowhere is no missing file.
namespace FileKind {

enum class Kind {
    Missing, // nothing at all under that name
    Regular, // a regular file, possibly reached through symbolic links
    Other,   // a folder, pipe, device, socket, or a link that leads to none of those
};

struct Entry
{
    Kind kind = Kind::Missing;
    QString reason; // for Other: why the program does not use it, in Italian
};

Entry of(const QString &path);

// The Italian reason when `path` names something that exists but is no regular file; empty
// for a regular file or a missing one.
QString refusal(const QString &path);

} // namespace FileKind
