#include "core/search/ArchiveSearch.h"

#include "core/archive/TextRules.h"
#include "core/search/ResultLines.h"

namespace ArchiveSearch {

void collect(const QString &path, const RecordFormat &format, const Keep &keep, LineOf lineOf,
             QStringList &lines, const ArchiveScan::Prefilter &prefilter, ArchiveFile::Mode mode)
{
    ArchiveScan::Options options;
    options.prefilter = prefilter;
    options.mode = mode;
    ArchiveScan::forEach(
        path, format,
        [&](const RecordView &card, qint64) {
            if (keep(card))
                lines.append(lineOf(card));
        },
        options);
}

void search(const QString &path, const RecordFormat &format, const SearchCriteria &criteria,
            LineOf lineOf, QStringList &lines, ArchiveFile::Mode mode)
{
    // With no criterion every card is listed, read in the stretches its line shows.
    ArchiveScan::Prefilter first;
    first.field = criteria.firstField();
    if (first.field >= 0)
        first.passes = [&criteria](const RecordView &card) { return criteria.matchesFirst(card); };
    first.visited = ResultLines::lineFields(format) + criteria.fields();
    collect(
        path, format, [&criteria](const RecordView &card) { return criteria.matches(card); },
        lineOf, lines, first, mode);
}

void flagged(const QString &path, const RecordFormat &format, LineOf lineOf, QStringList &lines,
             ArchiveFile::Mode mode)
{
    const auto isFlagged = [](const RecordView &card) {
        return card.flag() == std::optional<bool>(true);
    };
    collect(path, format, isFlagged, lineOf, lines,
            {format.flagField, isFlagged, ResultLines::lineFields(format)}, mode);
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
