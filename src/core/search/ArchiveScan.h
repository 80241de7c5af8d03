#pragma once

#include "core/archive/ArchiveFile.h"
#include "core/archive/RecordView.h"

#include <QList>
#include <QString>

#include <functional>

struct RecordFormat;

// Reads an archive from its first record to its last in large blocks, with the archive
// protocol (opened for reading and writing, shared, created empty when missing, closed at the
// end; IoError on failure). Each whole record is seen in place, nothing is kept between scans,
// and records another copy of the program appends meanwhile are read too, as a scan record by
// record would read them.
namespace ArchiveScan {

// `visit` gets each record and its number counted from 1.
using Visit = std::function<void(const RecordView &card, qint64 number)>;

// Bytes read at once: large enough to spare system calls, small enough to stay in the cache.
inline constexpr qsizetype BlockBytes = 256 * 1024;

// A test on one field that a record must pass before it is read whole: the scan then reads
// just that field of each record, and whole only the records that pass. `passes` may look at
// that field alone; it is asked about a run of records, in no given order, before the visit
// sees those that pass, in file order. Without a field but with the visited fields, each
// record is read in the stretches that hold them.
struct Prefilter
{
    int field = -1; // none, and no visited fields: every record is read whole, in blocks
    std::function<bool(const RecordView &card)> passes;
    // The fields the visit looks at, when it looks at no other: only their bytes are read
    // (the other bytes may hold anything). Empty: the whole record.
    QList<int> visited;
};

struct Options
{
    ArchiveFile::Mode mode = ArchiveFile::Mode::ReadWrite;
    // Only the records the file held when it was opened, none appended meanwhile.
    bool countedOnce = false;
    qsizetype blockBytes = BlockBytes;
    Prefilter prefilter;
    // forEachSideBySide cuts an archive in stretches of at least this many records.
    qint64 stretchRecords = 1024;
};

void forEach(const QString &path, const RecordFormat &format, const Visit &visit,
             const Options &options = {});

// The most stretches forEachSideBySide reads at once.
inline constexpr int MostStretches = 4;

// `visit` of forEachSideBySide: the index of the stretch, from 0, comes first.
using StretchVisit = std::function<void(int stretch, const RecordView &card, qint64 number)>;

// As forEach with a prefilter, but an archive of many records is cut in consecutive stretches
// read side by side, each on a thread of its own; the caller's thread reads the last, and the
// records appended meanwhile. `visit` and the prefilter run on the stretch's thread, in file
// order within the stretch, and must share nothing with another stretch's. Then `kept` runs on
// the caller's thread for each stretch, in file order, whose records count: up to the stretch
// within which the file ended early or a read failed, as a scan from the first record would
// have stopped there. IoError leaves after that. Without positioned reads (or a prefilter),
// the archive is one stretch.
void forEachSideBySide(const QString &path, const RecordFormat &format, const StretchVisit &visit,
                       const std::function<void(int stretch)> &kept, const Options &options);

} // namespace ArchiveScan
