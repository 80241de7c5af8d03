#include "core/search/ArchiveScan.h"

#include "core/archive/ArchiveFile.h"
#include "core/archive/Record.h"

namespace ArchiveScan {

void forEach(const QString &path, const RecordFormat &format, const Visit &visit,
             qsizetype blockBytes)
{
    ArchiveFile archive(path, format.size);
    QByteArray block(qMax<qsizetype>(blockBytes, format.size), Qt::Uninitialized);
    qint64 number = 1;
    while (const qint64 records = archive.readBlock(block)) {
        const char *record = block.constData();
        for (qint64 i = 0; i < records; ++i, record += format.size)
            visit(RecordView(format, record), number++);
    }
    archive.close();
}

} // namespace ArchiveScan
