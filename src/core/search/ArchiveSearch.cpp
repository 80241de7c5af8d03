/*
 * Lists and finds cards across a whole archive by handing per-card tests to ArchiveScan. `collect`
 * gathers the kept lines into one list per stretch and moves each list onto the output when the
 * scan reports that stretch done. `search` and `flagged` first set the scan's prefilter: the field
 * read of every card, the test it must pass and the fields then read. `hits` reads every card in a
 * single pass and reports each one whose trimmed line equals the trimmed choice.
 */
#include "core/search/ArchiveSearch.h"

#include "core/archive/TextRules.h"
#include "core/search/ResultLines.h"

#include <array>

namespace ArchiveSearch {

void collect(const QString &path, const RecordFormat &format, const Keep &keep, LineOf lineOf,
             QStringList &lines, const ArchiveScan::Options &options)
{
    // One list per stretch index, so each stretch appends only to its own list while stretches run
    // side by side.
    std::array<QStringList, ArchiveScan::MostStretches> found;
    ArchiveScan::forEachSideBySide(
        path, format,
        [&](int stretch, const RecordView &card, qint64) {
            if (keep(card))
                found[size_t(stretch)].append(lineOf(card));
        },
        [&](int stretch) { lines.append(std::move(found[size_t(stretch)])); }, options);
}

void search(const QString &path, const RecordFormat &format, const SearchCriteria &criteria,
            LineOf lineOf, QStringList &lines, ArchiveScan::Options options)
{
    // With no criterion every card is listed, read in the stretches its line shows.
    ArchiveScan::Prefilter &first = options.prefilter;
    first.field = criteria.firstField();
    // Cleared first so that a test in the caller's options never survives when no criterion is
    // filled.
    first.passes = nullptr;
    if (first.field >= 0)
        first.passes = [&criteria](const RecordView &card) { return criteria.matchesFirst(card); };
    // The line's fields are needed for every kept card, and the criteria's fields for the full
    // `matches` test.
    first.visited = ResultLines::lineFields(format) + criteria.fields();
    collect(
        path, format, [&criteria](const RecordView &card) { return criteria.matches(card); },
        lineOf, lines, options);
}

void flagged(const QString &path, const RecordFormat &format, LineOf lineOf, QStringList &lines,
             ArchiveScan::Options options)
{
    const auto isFlagged = [](const RecordView &card) {
        // An unset flag (empty optional) fails just as false does.
        return card.flag() == std::optional<bool>(true);
    };
    options.prefilter = {format.flagField, isFlagged, ResultLines::lineFields(format)};
    collect(path, format, isFlagged, lineOf, lines, options);
}

void hits(const QString &path, const RecordFormat &format, LineOf lineOf, QStringView chosen,
          const std::function<void(const Record &card, qint64 number)> &hit)
{
    // Trimmed once, outside the loop; each card's line is trimmed before the comparison.
    const QString wanted = TextRules::trim(chosen);
    ArchiveScan::forEach(path, format, [&](const RecordView &card, qint64 number) {
        if (TextRules::trim(lineOf(card)) == wanted)
            hit(Record(format, card.bytes().toByteArray()), number);
    });
}

} // namespace ArchiveSearch
