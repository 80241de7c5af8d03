#pragma once

#include "core/archive/Record.h"
#include "core/search/ArchiveScan.h"
#include "core/search/SearchCriteria.h"

#include <QStringList>

// What the search and summary windows (and the tool) do with a whole archive: list the lines of
// the cards they keep, and find the cards behind a chosen line. Each call reads the file afresh.
namespace ArchiveSearch {

using Keep = std::function<bool(const RecordView &card)>;
using LineOf = QString (*)(const RecordView &card);

// Appends the line of every card `keep` accepts, in file order; the lines appended before a
// failure stay when IoError leaves. ResultLines::sort puts them in list order. A large archive
// is read in stretches side by side (`keep` and `lineOf` run on several threads at once).
void collect(const QString &path, const RecordFormat &format, const Keep &keep, LineOf lineOf,
             QStringList &lines, const ArchiveScan::Options &options);

// The search windows' Cerca: the cards every filled criterion matches. Of every card only the
// field of the first criterion is read; of a card it matches, the fields of the line and of
// the other criteria. With no criterion, the fields of the lines.
// `options`: the open mode (ReadExisting reads an archive without ever creating one, as the
// tool does) and the stretches; the prefilter is the search's own.
void search(const QString &path, const RecordFormat &format, const SearchCriteria &criteria,
            LineOf lineOf, QStringList &lines, ArchiveScan::Options options = {});
// The summaries: the cards flagged "Sì". Of every card only the stretch around the flag is
// read; of a flagged card, the fields of its line.
void flagged(const QString &path, const RecordFormat &format, LineOf lineOf, QStringList &lines,
             ArchiveScan::Options options = {});

// Every card whose line names the same card as `chosen`, in file order, with its number
// counted from 1. The reading goes on to the end: the last hit is the one that stays.
void hits(const QString &path, const RecordFormat &format, LineOf lineOf, QStringView chosen,
          const std::function<void(const Record &card, qint64 number)> &hit);

} // namespace ArchiveSearch
