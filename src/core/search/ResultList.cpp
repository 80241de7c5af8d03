/*
 * Builds a result list by reading an archive one card at a time and inserting each kept card's
 * line at its place in the lists' order. The list is therefore sorted at every step and never
 * needs sorting at the end.
 */
#include "core/search/ResultList.h"

#include "core/archive/ArchiveFile.h"
#include "core/archive/Record.h"
#include "core/search/ResultLines.h"

#include <algorithm>

namespace ResultList {

qsizetype insertionPoint(const QStringList &lines, QStringView line)
{
    // The list keeps its own order, not the locale's.
    const auto at =
        std::upper_bound(lines.begin(), lines.end(), line, [](QStringView a, const QString &b) {
            // Upper bound with `lessThan`: an equal line goes after those already present, so
            // cards that tie keep their file order.
            return ResultLines::lessThan(a, b);
        });
    return at - lines.begin();
}

QStringList collect(const QString &path, const RecordFormat &format,
                    const std::function<bool(const Record &)> &keep,
                    const std::function<QString(const Record &)> &lineOf, ArchiveFile::Mode mode)
{
    QStringList lines;
    ArchiveFile archive(path, format.size, mode);
    while (!archive.atEnd()) {
        const Record card(format, archive.read());
        if (keep(card)) {
            const QString line = lineOf(card);
            // Each insertion is a binary search plus a shift of the later lines, so a large result
            // costs many moves.
            lines.insert(insertionPoint(lines, line), line);
        }
    }
    archive.close();
    return lines;
}

QString countText(qsizetype count)
{
    return QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(count);
}

} // namespace ResultList
