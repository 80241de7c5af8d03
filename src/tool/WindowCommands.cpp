#include "tool/WindowCommands.h"

#include "core/archive/ArchiveFile.h"
#include "core/archive/IoError.h"
#include "core/archive/Record.h"
#include "core/archive/TSchedaRicetta.h"
#include "core/export/ExportTable.h"
#include "core/export/RecipeRtf.h"
#include "core/search/ResultLines.h"
#include "core/search/ResultList.h"
#include "core/search/SearchCriteria.h"
#include "tool/ArchiveKind.h"
#include "tool/Commands.h"
#include "tool/Console.h"
#include "tool/ReadCard.h"

#include <QFileInfo>
#include <QSaveFile>

#include <functional>

namespace Commands {

namespace {

QString lineOf(const ArchiveKind &kind, const Record &card)
{
    return kind.hasPhotos ? ResultLines::recipeLine(card) : ResultLines::menuLine(card);
}

// The list lines of the cards that `keep` accepts. The tool only reads: a missing archive,
// which the window would create, is an empty list.
std::optional<QStringList> listLines(const QString &folder, const ArchiveKind &kind,
                                     const std::function<bool(const Record &)> &keep)
{
    const QString path = kind.path(folder);
    if (!QFileInfo::exists(path))
        return QStringList();
    try {
        return ResultList::collect(
            path, kind.format(), keep, [&kind](const Record &card) { return lineOf(kind, card); },
            ArchiveFile::Mode::ReadExisting);
    } catch (const IoError &error) {
        Console::err(QStringLiteral("Errore: ") + error.message());
        return std::nullopt;
    }
}

int printLines(const QStringList &lines)
{
    for (const QString &line : lines)
        Console::out(line);
    return Console::flushOut() ? Success : Failure;
}

// Replaced whole or not at all, as the windows write their exports.
int writeWhole(const QString &out, const QByteArray &bytes)
{
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Console::err(QStringLiteral("Errore: impossibile scrivere il file %1.").arg(out));
        return Failure;
    }
    return Success;
}

} // namespace

int search(const QString &folder, const ArchiveKind &kind, const Criteria &criteria)
{
    SearchCriteria matching;
    for (const auto &[name, text] : criteria)
        matching.add(kind.format().fieldIndex(name), text);
    const std::optional<QStringList> lines =
        listLines(folder, kind, [&matching](const Record &card) { return matching.matches(card); });
    if (!lines)
        return Failure;
    return printLines(*lines + QStringList{ResultList::countText(lines->size())});
}

int flagged(const QString &folder, const ArchiveKind &kind)
{
    // Only "Sì" lists a card, as in the summaries.
    const std::optional<QStringList> lines = listLines(
        folder, kind, [](const Record &card) { return card.flag() == std::optional<bool>(true); });
    return lines ? printLines(*lines) : Failure;
}

int exportSpreadsheet(const QString &folder, const ArchiveKind &kind, const QString &out)
{
    const ExportTable &table = kind.hasPhotos ? ExportTable::recipes() : ExportTable::menus();
    QList<QStringList> rows;
    const QString path = kind.path(folder);
    if (QFileInfo::exists(path)) {
        try {
            ArchiveFile archive(path, table.format.size, ArchiveFile::Mode::ReadExisting);
            const qint64 count = archive.count();
            for (qint64 i = 0; i < count; ++i)
                rows.append(table.row(Record(table.format, archive.read()), i + 1));
        } catch (const IoError &error) {
            Console::err(QStringLiteral("Errore: ") + error.message());
            return Failure;
        }
    }
    return writeWhole(out, table.file(rows));
}

int exportRtf(const QString &folder, qint64 number, const QString &out)
{
    const std::optional<TSchedaRicetta> card = readCard<TSchedaRicetta>(folder, number);
    if (!card)
        return Failure;
    return writeWhole(out, RecipeRtf::document([&card](int field) { return card->text(field); }));
}

} // namespace Commands
