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
};

void forEach(const QString &path, const RecordFormat &format, const Visit &visit,
             const Options &options = {});

} // namespace ArchiveScan
