#pragma once

#include "core/archive/ArchiveFile.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

class Record;
struct RecordFormat;

// A list of result lines as the search and summary windows keep it, and as the tool prints it.
namespace ResultList {

// Where a new line goes in a list kept in the lists' order: after every line that is not
// greater than it, so equal lines stay in file order.
qsizetype insertionPoint(const QStringList &lines, QStringView line);

// The lines of the cards of the archive at `path` that `keep` accepts, in the lists' order.
// A failure to open or read the archive raises IoError.
QStringList collect(const QString &path, const RecordFormat &format,
                    const std::function<bool(const Record &)> &keep,
                    const std::function<QString(const Record &)> &lineOf,
                    ArchiveFile::Mode mode = ArchiveFile::Mode::ReadWrite);

// The count under a search's result list.
QString countText(qsizetype count);

} // namespace ResultList
