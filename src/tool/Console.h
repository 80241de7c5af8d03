#pragma once

#include <QByteArrayView>
#include <QString>

// The tool's two output streams. Data goes to standard output as UTF-8 bytes, messages for
// the user to standard error; a failed write to standard output is remembered, so that a
// full disk behind a redirection ends the run with an error instead of a silent cut.
namespace Console {

// Writes bytes to standard output as they are.
void write(QByteArrayView bytes);
// Writes one line of text to standard output.
void out(const QString &line);
// Writes one line of text to standard error.
void err(const QString &line);
// Flushes standard output; false when any write to it failed.
bool flushOut();

} // namespace Console
