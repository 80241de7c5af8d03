#include "core/search/ArchiveSearch.h"

#include "core/archive/TextRules.h"

namespace ArchiveSearch {

void collect(const QString &path, const RecordFormat &format, const Keep &keep, LineOf lineOf,
             QStringList &lines)
{
    ArchiveScan::forEach(path, format, [&](const RecordView &card, qint64) {
        if (keep(card))
            lines.append(lineOf(card));
    });
}

void hits(const QString &path, const RecordFormat &format, LineOf lineOf, QStringView chosen,
          const std::function<void(const Record &card, qint64 number)> &hit)
{
    const QString wanted = TextRules::trim(chosen);
    ArchiveScan::forEach(path, format, [&](const RecordView &card, qint64 number) {
        if (TextRules::trim(lineOf(card)) == wanted)
            hit(Record(format, card.bytes().toByteArray()), number);
    });
}

} // namespace ArchiveSearch
