/*
 * Runs the search, flagged-summary and export commands through the same core search, grid and RTF
 * code that the windows use. search and flagged hand a collector to listLines, which treats a
 * missing archive as an empty list, reports an IoError on standard error and sorts what was
 * gathered; printLines then prints it. The exports build their bytes in memory and pass them to
 * writeWhole. Every command returns Success or Failure.
 */
#include "tool/WindowCommands.h"

#include "core/archive/ArchiveFile.h"
#include "core/archive/IoError.h"
#include "core/archive/Record.h"
#include "core/archive/TSchedaRicetta.h"
#include "core/export/ExportGrid.h"
#include "core/export/ExportTable.h"
#include "core/export/RecipeRtf.h"
#include "core/files/WholeFileWriter.h"
#include "core/search/ArchiveSearch.h"
#include "core/search/ResultLines.h"
#include "core/search/SearchCriteria.h"
#include "tool/ArchiveKind.h"
#include "tool/Commands.h"
#include "tool/Console.h"
#include "tool/ReadCard.h"

#include <QBuffer>
#include <QFileInfo>

#include <functional>

namespace Commands {

namespace {

// Cards of the kind with photos get recipe result lines, all others menu lines, so one search
// routine serves both archives.
ArchiveSearch::LineOf lineOf(const ArchiveKind &kind)
{
    return kind.hasPhotos ? ArchiveSearch::LineOf(&ResultLines::recipeLine)
                          : ArchiveSearch::LineOf(&ResultLines::menuLine);
}

// The tool only reads: it never creates an archive.
ArchiveScan::Options readOnly()
{
    ArchiveScan::Options options;
    options.mode = ArchiveFile::Mode::ReadExisting;
    return options;
}

// The list lines that `collect` gathers, in the lists' order. The tool only reads: a missing
// archive, which the window would create, is an empty list.
std::optional<QStringList>
listLines(const QString &folder, const ArchiveKind &kind,
          const std::function<void(const QString &path, QStringList &lines)> &collect)
{
    const QString path = kind.path(folder);
    // A missing file returns at once without calling collect, so nothing is opened or made.
    if (!QFileInfo::exists(path))
        return QStringList();
    QStringList lines;
    try {
        collect(path, lines);
    } catch (const IoError &error) {
        Console::err(QStringLiteral("Errore: ") + error.message());
        // An empty optional means the message is already printed; callers only turn it into
        // Failure.
        return std::nullopt;
    }
    // Sorting after collecting fixes the list order whatever order collect appended in.
    ResultLines::sort(lines);
    return lines;
}

int printLines(const QStringList &lines)
{
    for (const QString &line : lines)
        Console::out(line);
    // The exit code rests on whether the flush succeeds, so Failure is possible even after every
    // line was handed to Console::out.
    return Console::flushOut() ? Success : Failure;
}

// Replaced whole or not at all, as the windows write their exports.
int writeWhole(const QString &out, const QByteArray &bytes)
{
    QString reason;
    if (!WholeFileWriter::replace(out, bytes, &reason)) {
        Console::err(
            QStringLiteral("Errore: impossibile scrivere il file %1: %2.").arg(out, reason));
        return Failure;
    }
    return Success;
}

} // namespace

int search(const QString &folder, const ArchiveKind &kind, const Criteria &criteria)
{
    SearchCriteria matching;
    // Names become indexes here with no check; run in main.cpp has already refused unknown names
    // and the flag field.
    for (const auto &[name, text] : criteria)
        matching.add(kind.format().fieldIndex(name), text);
    const std::optional<QStringList> lines =
        listLines(folder, kind, [&](const QString &path, QStringList &found) {
            ArchiveSearch::search(path, kind.format(), matching, lineOf(kind), found, readOnly());
        });
    if (!lines)
        return Failure;
    // The count line goes after the sorted lines, so three matches print three lines and then
    // countText(3).
    return printLines(*lines + QStringList{ResultLines::countText(lines->size())});
}

int flagged(const QString &folder, const ArchiveKind &kind)
{
    // Only "Sì" lists a card, as in the summaries.
    const std::optional<QStringList> lines =
        listLines(folder, kind, [&kind](const QString &path, QStringList &found) {
            ArchiveSearch::flagged(path, kind.format(), lineOf(kind), found, readOnly());
        });
    return lines ? printLines(*lines) : Failure;
}

int exportSpreadsheet(const QString &folder, const ArchiveKind &kind, const QString &out)
{
    // The export window's grid, as it stands before any cell is edited.
    ExportGrid grid(kind.hasPhotos ? ExportTable::recipes() : ExportTable::menus());
    const QString path = kind.path(folder);
    // A missing archive leaves the grid as constructed, and that is what gets written.
    if (QFileInfo::exists(path)) {
        try {
            grid.load(path, ArchiveFile::Mode::ReadExisting);
        } catch (const IoError &error) {
            Console::err(QStringLiteral("Errore: ") + error.message());
            return Failure;
        }
    }
    // The grid is written into memory first, so a failed load never reaches `out` and writeWhole
    // gets only complete bytes.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    grid.write(bytes);
    return writeWhole(out, bytes.data());
}

int exportRtf(const QString &folder, qint64 number, const QString &out)
{
    const std::optional<TSchedaRicetta> card = readCard<TSchedaRicetta>(folder, number);
    // No message of its own here; the optional is empty when readCard could not give the card.
    if (!card)
        return Failure;
    // The RTF builder pulls each field through this accessor, reading straight from the loaded
    // card.
    return writeWhole(out, RecipeRtf::document([&card](int field) { return card->text(field); }));
}

} // namespace Commands
