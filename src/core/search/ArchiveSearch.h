#pragma once

#include "core/archive/Record.h"
#include "core/search/ArchiveScan.h"

#include <QStringList>

// What the search and summary windows (and the tool) do with a whole archive: list the lines of
// the cards they keep, and find the cards behind a chosen line. Each call reads the file afresh.
namespace ArchiveSearch {

using Keep = std::function<bool(const RecordView &card)>;
using LineOf = QString (*)(const RecordView &card);

// Appends the line of every card `keep` accepts, in file order; the lines appended before a
// failure stay when IoError leaves. ResultLines::sort puts them in list order.
void collect(const QString &path, const RecordFormat &format, const Keep &keep, LineOf lineOf,
             QStringList &lines);

// Every card whose line names the same card as `chosen`, in file order, with its number
// counted from 1. The reading goes on to the end: the last hit is the one that stays.
void hits(const QString &path, const RecordFormat &format, LineOf lineOf, QStringView chosen,
          const std::function<void(const Record &card, qint64 number)> &hit);

} // namespace ArchiveSearch
