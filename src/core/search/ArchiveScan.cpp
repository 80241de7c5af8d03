#include "core/search/ArchiveScan.h"

#include "core/archive/ArchiveFile.h"
#include "core/archive/Record.h"

namespace ArchiveScan {

namespace {

// Record by record: one positioned read of the prefilter's field, then the whole record in one
// read when it passes, so the record visited is one version of it.
void forEachPassing(ArchiveFile &archive, const RecordFormat &format, const Visit &visit,
                    const Options &options)
{
    const FieldSpec &field = format.fields[options.prefilter.field];
    QByteArray probe(format.size, '\0'); // only the field's bytes are ever filled
    QByteArray whole(format.size, Qt::Uninitialized);
    const qint64 last = options.countedOnce ? archive.count() : -1;
    qint64 count = archive.count();
    for (qint64 index = 0; last < 0 || index < last; ++index) {
        // Records appended meanwhile are read too, as a block scan reads them.
        if (index >= count && index >= (count = archive.count()))
            break;
        if (!archive.readAt(index, field.offset, probe.data() + field.offset, field.width))
            break;
        if (!options.prefilter.passes(RecordView(format, probe.constData())))
            continue;
        if (!archive.readAt(index, 0, whole.data(), format.size))
            break;
        visit(RecordView(format, whole.constData()), index + 1);
    }
}

} // namespace

void forEach(const QString &path, const RecordFormat &format, const Visit &visit,
             const Options &options)
{
    ArchiveFile archive(path, format.size, options.mode);
    if (options.prefilter.field >= 0) {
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
