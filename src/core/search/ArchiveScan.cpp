#include "core/search/ArchiveScan.h"

#include "core/archive/ArchiveFile.h"
#include "core/archive/Record.h"

#include <algorithm>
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

// A run of records at a time: the records appended meanwhile are read too, as a block scan
// reads them; a file that ends early ends the scan after the records before.
void forEachPassing(ArchiveFile &archive, const RecordFormat &format, const Visit &visit,
                    const Options &options)
{
    Run run(archive, format, options.prefilter, qMax<qint64>(1, options.blockBytes / format.size));
    const qint64 last = options.countedOnce ? archive.count() : -1;
    qint64 count = archive.count();
    for (qint64 first = 0; last < 0 || first < last;) {
        if (first >= count && first >= (count = archive.count()))
            break;
        qint64 end = qMin(first + run.capacity(), last < 0 ? count : qMin(count, last));
        const bool whole = run.read(first, end);
        run.visit(first, end, visit);
        if (!whole)
            break;
        first = end;
    }
}

} // namespace

void forEach(const QString &path, const RecordFormat &format, const Visit &visit,
             const Options &options)
{
    ArchiveFile archive(path, format.size, options.mode);
    if (options.prefilter.field >= 0 || !options.prefilter.visited.isEmpty()) {
        forEachPassing(archive, format, visit, options);
        return archive.close();
    }
    const qint64 last = options.countedOnce ? archive.count() : -1;
    QByteArray block(qMax<qsizetype>(options.blockBytes, format.size), Qt::Uninitialized);
    qint64 number = 1;
    while (const qint64 records = archive.readBlock(block)) {
        const char *record = block.constData();
        for (qint64 i = 0; i < records; ++i, record += format.size) {
            if (last >= 0 && number > last)
                return archive.close();
            visit(RecordView(format, record), number++);
        }
    }
    archive.close();
}

} // namespace ArchiveScan
