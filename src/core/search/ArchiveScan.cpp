#include "core/search/ArchiveScan.h"

#include "core/archive/ArchiveFile.h"
#include "core/archive/Record.h"

#include <algorithm>

namespace ArchiveScan {

namespace {

// Bytes that cost about as much to read as a read itself.
constexpr int SmallStretch = 1024;

// A stretch of a record's bytes read in one go.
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
        const FieldSpec &spec = format.fields[field];
        if (!spans.isEmpty() && spec.offset - spans.last().end <= SmallStretch)
            spans.last().end = qMax(spans.last().end, spec.offset + spec.width);
        else
            spans.append({spec.offset, spec.offset + spec.width});
    }
    return spans;
}

// The first read of each record (the probe) and the reads that follow when it passes.
struct Reads
{
    Span probe;
    QList<Span> rest;
};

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
    return reads;
}

// Record by record: the probe, then the other reads when the record passes.
void forEachPassing(ArchiveFile &archive, const RecordFormat &format, const Visit &visit,
                    const Options &options)
{
    const Prefilter &prefilter = options.prefilter;
    const auto [probe, rest] = readsOf(format, prefilter);
    QByteArray bytes(format.size, '\0'); // only the stretches read are ever filled
    const auto read = [&](qint64 index, const Span &span) {
        return archive.readAt(index, span.offset, bytes.data() + span.offset,
                              span.end - span.offset);
    };
    const qint64 last = options.countedOnce ? archive.count() : -1;
    qint64 count = archive.count();
    for (qint64 index = 0; last < 0 || index < last; ++index) {
        // Records appended meanwhile are read too, as a block scan reads them.
        if (index >= count && index >= (count = archive.count()))
            break;
        if (!read(index, probe))
            break;
        if (prefilter.passes && !prefilter.passes(RecordView(format, bytes.constData())))
            continue;
        if (!std::all_of(rest.cbegin(), rest.cend(),
                         [&](const Span &span) { return read(index, span); }))
            break;
        visit(RecordView(format, bytes.constData()), index + 1);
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
