#include "core/search/ArchiveScan.h"

#include "core/archive/ArchiveFile.h"
#include "core/archive/Record.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace ArchiveScan {

namespace {

// Bytes that cost about as much to read as a read itself (a positioned read of a cached file
// costs about what copying 4 KiB does): stretches closer than this are read in one go.
constexpr int SmallStretch = 4096;

// A stretch of a record's bytes read in one go; it may reach into the next record.
struct Span
{
    int offset;
    int end;
};

// The stretches that hold the given fields: fields close to each other are read together,
// since a read costs more than the few bytes between them.
QList<Span> spansOf(const RecordFormat &format, QList<int> fields)
{
    std::sort(fields.begin(), fields.end(), [&format](int a, int b) {
        return format.fields[a].offset < format.fields[b].offset;
    });
    QList<Span> spans;
    for (const int field : fields) {
        const FieldSpec &slot = format.fields[field];
        if (!spans.isEmpty() && slot.offset - spans.last().end <= SmallStretch)
            spans.last().end = qMax(spans.last().end, slot.offset + slot.width);
        else
            spans.append({slot.offset, slot.offset + slot.width});
    }
    return spans;
}

// The first read of each record (the probe) and the reads that follow when it passes. The
// first `lead` of those lie before the probe, so close to the end of a record that they can
// be read along with the probe of the record before (`joined`).
struct Reads
{
    Span probe;
    QList<Span> rest;
    qsizetype lead = 0;
    Span joined = probe;
};

// The stretches of the next record read along with a probe: those that start within a small
// stretch of where the read has got to.
void joinLead(const RecordFormat &format, Reads &reads)
{
    for (const Span &span : std::as_const(reads.rest)) {
        if (span.end > reads.probe.offset ||
            format.size + span.offset - reads.joined.end > SmallStretch)
            break;
        reads.joined.end = format.size + span.end;
        ++reads.lead;
    }
}

// The probe is the prefilter's field alone, or the small stretch that holds it and other
// fields the visit needs; the other stretches (or the whole record) follow for a passing
// record. Without a prefilter, the stretches the visit needs are read in turn.
Reads readsOf(const RecordFormat &format, const Prefilter &prefilter)
{
    if (prefilter.field < 0) {
        QList<Span> spans = spansOf(format, prefilter.visited);
        const Span first = spans.takeFirst();
        return {first, spans};
    }
    const FieldSpec &field = format.fields[prefilter.field];
    Reads reads = {{field.offset, field.offset + field.width}, {{0, format.size}}};
    if (!prefilter.visited.isEmpty()) {
        reads.rest = spansOf(format, prefilter.visited + QList<int>{prefilter.field});
        const auto holder =
            std::find_if(reads.rest.cbegin(), reads.rest.cend(), [&field](const Span &span) {
                return span.offset <= field.offset && field.offset < span.end;
            });
        if (holder->end - holder->offset <= SmallStretch) {
            reads.probe = *holder;
            reads.rest.erase(holder);
        }
    }
    reads.joined = reads.probe;
    joinLead(format, reads);
    return reads;
}

// Reads a run of records into a buffer laid out as the file, each record in its place, only
// the stretches a record needs: the probe of every record, the rest of those that pass. The
// records are read from the last to the first, so that the stretches a passing record needs
// at its start come along with the probe of the record before, in one read.
class Run
{
public:
    Run(ArchiveFile &archive, const RecordFormat &format, const Prefilter &prefilter,
        qint64 records)
        : m_archive(archive), m_format(format), m_prefilter(prefilter),
          m_reads(readsOf(format, prefilter)), m_bytes(records * format.size, '\0'),
          m_passed(size_t(records))
    {
    }

    qint64 capacity() const { return qint64(m_passed.size()); }

    // Reads records first to end (excluded). When the file ends before one of them, the
    // records before it are kept and read again, and false says the file ends there.
    bool read(qint64 first, qint64 &end)
    {
        bool whole = true;
        for (qint64 failed; (failed = readBackwards(first, end)) >= 0; whole = false)
            end = failed;
        return whole;
    }

    // Visits the records of the run that passed, in file order.
    void visit(qint64 first, qint64 end, const Visit &visit) const
    {
        for (qint64 index = first; index < end; ++index) {
            if (m_passed[size_t(index - first)])
                visit(RecordView(m_format, recordAt(index - first)), index + 1);
        }
    }

private:
    char *recordAt(qint64 slot) { return m_bytes.data() + slot * m_format.size; }
    const char *recordAt(qint64 slot) const { return m_bytes.constData() + slot * m_format.size; }

    bool readSpan(qint64 first, qint64 index, const Span &span)
    {
        return m_archive.readAt(index, span.offset, recordAt(index - first) + span.offset,
                                span.end - span.offset);
    }

    // The reads of a passing record from its `from`th rest stretch on.
    bool readRest(qint64 first, qint64 index, qsizetype from)
    {
        const auto &rest = m_reads.rest;
        return std::all_of(rest.cbegin() + from, rest.cend(),
                           [&](const Span &span) { return readSpan(first, index, span); });
    }

    // The record the file ends before (reading every record after it was wasted), or -1.
    qint64 readBackwards(qint64 first, qint64 end)
    {
        for (qint64 index = end - 1; index >= first; --index) {
            // The next record, read already, needs its start: it comes along when close.
            const bool nextPassed = index + 1 < end && m_passed[size_t(index + 1 - first)];
            const bool join = nextPassed && m_reads.lead > 0;
            if (!readSpan(first, index, join ? m_reads.joined : m_reads.probe))
                return join ? index + 1 : index;
            m_passed[size_t(index - first)] =
                !m_prefilter.passes ||
                m_prefilter.passes(RecordView(m_format, recordAt(index - first)));
            if (nextPassed && !readRest(first, index + 1, join ? m_reads.lead : 0))
                return index + 1;
        }
        if (end > first && m_passed[0] && !readRest(first, first, 0))
            return first;
        return -1;
    }

    ArchiveFile &m_archive;
    const RecordFormat &m_format;
    const Prefilter &m_prefilter;
    const Reads m_reads;
    QByteArray m_bytes;
    std::vector<bool> m_passed;
};

bool isPrefiltered(const Options &options)
{
    return options.prefilter.field >= 0 || !options.prefilter.visited.isEmpty();
}

// Every record from the first on, read whole in blocks.
void readBlocks(ArchiveFile &archive, const RecordFormat &format, const Visit &visit,
                std::optional<qint64> last, qsizetype blockBytes)
{
    QByteArray block(qMax<qsizetype>(blockBytes, format.size), Qt::Uninitialized);
    qint64 number = 1;
    while (const qint64 records = archive.readBlock(block)) {
        const char *record = block.constData();
        for (qint64 i = 0; i < records; ++i, record += format.size) {
            if (last && number > *last)
                return;
            visit(RecordView(format, record), number++);
        }
    }
}

// Reads the records from `first` to `last` (excluded); with no `last`, to the end of the file,
// the records appended meanwhile too. False when the file ends early: the records before were
// visited, no later one. Prefiltered, a run of records at a time; otherwise whole, in blocks,
// from the first record on.
bool readStretch(ArchiveFile &archive, const RecordFormat &format, const Visit &visit,
                 const Options &options, qint64 first, std::optional<qint64> last)
{
    if (!isPrefiltered(options)) {
        readBlocks(archive, format, visit, last, options.blockBytes);
        return true;
    }
    Run run(archive, format, options.prefilter, qMax<qint64>(1, options.blockBytes / format.size));
    qint64 count = last ? *last : archive.count();
    while (first < count || (!last && first < (count = archive.count()))) {
        const qint64 end = qMin(first + run.capacity(), count);
        qint64 read = end;
        const bool whole = run.read(first, read);
        run.visit(first, read, visit);
        if (!whole)
            return false;
        first = end;
    }
    return true;
}

// How many stretches an archive of `records` is read in: one where reads cannot be made at a
// position from several threads at once.
int stretchesOf(qint64 records, const Options &options)
{
#ifdef Q_OS_WIN
    Q_UNUSED(records);
    Q_UNUSED(options);
    return 1;
#else
    if (!isPrefiltered(options))
        return 1;
    const int threads = qBound(2, int(std::thread::hardware_concurrency()), MostStretches);
    return int(
        qBound<qint64>(1, records / qMax<qint64>(1, options.stretchRecords), qint64(threads)));
#endif
}

// How a stretch's reading ended.
struct Outcome
{
    bool whole = true;
    std::exception_ptr failure;
};

} // namespace

void forEach(const QString &path, const RecordFormat &format, const Visit &visit,
             const Options &options)
{
    ArchiveFile archive(path, format.size, options.mode);
    readStretch(archive, format, visit, options, 0,
                options.countedOnce ? std::optional<qint64>(archive.count()) : std::nullopt);
    archive.close();
}

void forEachSideBySide(const QString &path, const RecordFormat &format, const StretchVisit &visit,
                       const std::function<void(int stretch)> &kept, const Options &options)
{
    ArchiveFile archive(path, format.size, options.mode);
    const qint64 records = archive.count();
    const int stretches = stretchesOf(records, options);
    std::vector<Outcome> outcomes(size_t(stretches), Outcome{});
    const auto read = [&](int stretch) {
        const Visit visitHere = [&visit, stretch](const RecordView &card, qint64 number) {
            visit(stretch, card, number);
        };
        const qint64 first = records * stretch / stretches;
        std::optional<qint64> last = records * (stretch + 1) / stretches;
        if (stretch + 1 == stretches && !options.countedOnce)
            last.reset();
        try {
            outcomes[size_t(stretch)].whole =
                readStretch(archive, format, visitHere, options, first, last);
        } catch (...) {
            outcomes[size_t(stretch)].failure = std::current_exception();
        }
    };
    {
        // A stretch no thread could be started for is read here, after the last.
        std::vector<std::jthread> threads;
        QList<int> here;
        for (int stretch = 0; stretch + 1 < stretches; ++stretch) {
            try {
                threads.emplace_back(read, stretch);
            } catch (const std::system_error &) {
                here.append(stretch);
            }
        }
        read(stretches - 1);
        for (const int stretch : std::as_const(here))
            read(stretch);
    }
    for (int stretch = 0; stretch < stretches; ++stretch) {
        kept(stretch);
        const Outcome &outcome = outcomes[size_t(stretch)];
        if (outcome.failure)
            std::rethrow_exception(outcome.failure);
        if (!outcome.whole)
            break;
    }
    archive.close();
}

} // namespace ArchiveScan
