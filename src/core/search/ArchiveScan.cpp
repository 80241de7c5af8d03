#include "core/search/ArchiveScan.h"

#include "core/archive/ArchiveFile.h"
#include "core/archive/Record.h"

namespace ArchiveScan {

void forEach(const QString &path, const RecordFormat &format, const Visit &visit,
             const Options &options)
{
    ArchiveFile archive(path, format.size, options.mode);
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
